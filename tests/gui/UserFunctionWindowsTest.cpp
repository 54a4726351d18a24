/*
 * Opens two user-function library windows directly against a fresh Engine with the formula library
 * registered. fTxShow lists a text set's lines, numbered and optionally with hash numbers. The
 * file-name dialog is requested by GetFileName through the engine observer as an after-tick job.
 * Evaluating the formula only queues the request, running the queued request opens the dialog, and
 * the chosen path reaches the variable once FileNamePending clears.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineObserver.h"
#include "gui/GuiTest.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/library/fGetFileName.h"
#include "userfunc/library/fTxShow.h"

namespace veltmark::userfunc {
namespace {

struct Library : ::testing::Test {
    Engine engine;
    UserFunctions& uf = engine.state<UserFunctions>();
    Library() { uf.RegisterFormulaLibrary(); }
};

using ShowTextWindow = Library;

TEST_F(ShowTextWindow, ShowsTheFirstFilledSetAndZeroForLinesNotYetHashed) {
    uf.texts.Sets[3].Lines = {"a", "b", "a"};
    // Hashes set 3 as it stands, so the line pushed after it has no hash of its own yet.
    uf.texts.hash(3, 0, -1);
    uf.texts.Sets[3].Lines.push_back("new");  // read again since the hash
    uf.texts.Sets[6].Lines = {"six"};
    fTxShow window(engine);
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txShow"));
    // Set 0 holds no lines, so its button is disabled, and set 3 is the first filled set, so it is
    // the one checked and shown.
    EXPECT_FALSE(window.findChild<QRadioButton*>(QStringLiteral("bTxtSet0"))->isEnabled());
    EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("bTxtSet3"))->isChecked());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Showing Text Set 3"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("1. a\n2. b\n3. a\n4. new\n"));

    window.findChild<QCheckBox*>(QStringLiteral("chHash"))->setChecked(true);
    // Equal lines share a hash number, so both "a" lines show [0]; "new", added after hashing,
    // also shows 0.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("1. [0] a\n2. [1] b\n3. [0] a\n4. [0] new\n"));
    EXPECT_TRUE(uf.texts.ShowHashes);  // kept for the next opening
    // Choosing another set's button redraws the text at once, keeping the hash view on.
    window.findChild<QRadioButton*>(QStringLiteral("bTxtSet6"))->setChecked(true);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("1. [0] six\n"));
}

// An observer that only records after-tick requests, so the case can run the queued request itself
// at the point it chooses.
struct AfterTicks : EngineObserver {
    std::vector<AfterTick> requests;
    void afterTick(AfterTick request) override { requests.push_back(request); }
};

using FileNameDialog = Library;

TEST_F(FileNameDialog, TheChosenPathReachesTheVariableAfterTheTick) {
    AfterTicks window;
    engine.setObserver(&window);
    QWidget parent;
    installFileNameDialog(engine, &parent);
    const int slot = uf.parser.ucParse("GetFileName(chosen)");
    ASSERT_NE(slot, 0);
    // Evaluation returns at once and leaves exactly one after-tick request; no dialog opens yet.
    EXPECT_EQ(uf.parser.ucEvaluate(slot), 2);
    ASSERT_EQ(window.requests.size(), 1u);

    test::ModalAnswer<QFileDialog> answer([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Get File Name"));
        dialog.selectFile(QStringLiteral("/tmp/picked.dat"));
        static_cast<QDialog&>(dialog).accept();
    });
    // Running the request with its own payload opens the dialog, which the ModalAnswer above fills
    // in and accepts.
    window.requests[0].run(engine, window.requests[0].payload);
    // Waits up to 5000 ms for the pending flag to clear before the variable is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !uf.FileNamePending; }, 5000));
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(uf.parser.findVariable("chosen")->text, "/tmp/picked.dat");
    // Detaches the local observer before it goes out of scope, while the engine lives on in the
    // fixture.
    engine.setObserver(nullptr);
}

}  // namespace
}  // namespace veltmark::userfunc
