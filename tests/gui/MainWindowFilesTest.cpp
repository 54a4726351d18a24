// The main window's start-up command line and file commands, against real files in a temporary folder.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "engine/Engine.h"
#include "gui/GuiTest.h"
#include "modules/Catalog.h"
#include "modules/steps/Step.h"
#include "platform/LoopbackMidiBackend.h"
#include "shell/fMain.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct MainWindowFilesTest : ::testing::Test {
    QTemporaryDir dir;
    QSettings store{dir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat};
    Engine engine;
    std::unique_ptr<fMain> window;

    MainWindowFilesTest() {
        installModuleTypes(engine);
        auto backend = std::make_unique<LoopbackMidiBackend>();
        backend->addDevice("Synth");
        engine.setMidiBackend(std::move(backend));
        store.setValue(QStringLiteral("Settings/MidiOutPort0"), QStringLiteral("Synth"));
    }
    void start(const QString& commandLine) {
        window = std::make_unique<fMain>(engine, store);
        window->MDIForm_Load(commandLine);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A patch with one Step16 whose first stage holds `value`, changed since it was saved.
    void makeChangedPatch(std::uint8_t value) {
        std::lock_guard lock(engine.mutex);
        auto& step = dynamic_cast<Step<16>&>(*engine.type(TypeId::Step16));
        step.Create();
        step.at(step.slotCount() - 1)->setStageValue(0, std::to_string(value));
        engine.modLists.PatchStoreAll();
    }
    bool hasInstances() {
        std::lock_guard lock(engine.mutex);
        return engine.type(TypeId::Step16)->HasInstances();
    }
    int liveSteps() {
        std::vector<std::string> names;
        std::vector<std::int16_t> pages;
        std::lock_guard lock(engine.mutex);
        return engine.type(TypeId::Step16)->MapList(names, pages);
    }
    std::string shownOutput(int port) {
        std::lock_guard lock(engine.mutex);
        return engine.midiOut.devices.entry(engine.midiOut.devices.shown(port));
    }
};

TEST_F(MainWindowFilesTest, DashMAloneStartsWithoutTheSavedPorts) {
    start(QStringLiteral("-m"));
    EXPECT_EQ(shownOutput(0), "None Selected");
}

TEST_F(MainWindowFilesTest, DashMWithMoreIsAFileNameAndTheSavedPortsStay) {
    start(QStringLiteral("-m x"));
    EXPECT_NE(shownOutput(0), "None Selected");
    EXPECT_FALSE(hasInstances());
}

TEST_F(MainWindowFilesTest, APatchSavedClearedAndOpenedComesBack) {
    start({});
    makeChangedPatch(77);
    {
        std::lock_guard lock(engine.mutex);
        engine.utilities.PatchFileName = path("song.vmp").toStdString();
    }
    ASSERT_TRUE(window->mnuFileSave_Click());
    window->mnuFileNew_Click();  // unchanged since the save: no question
    ASSERT_FALSE(hasInstances());

    window->OpenFile(path("song.vmp"));
    std::lock_guard lock(engine.mutex);
    auto& step = dynamic_cast<Step<16>&>(*engine.type(TypeId::Step16));
    ASSERT_NE(step.at(0), nullptr);
    EXPECT_EQ(step.at(0)->StageValues[0], 77);
    EXPECT_FALSE(engine.utilities.ChangedSinceSave);
}

TEST_F(MainWindowFilesTest, TheSaveQuestionsAnswersDecideWhetherNewGoesOn) {
    start({});
    struct Case {
        const char* name;
        QMessageBox::StandardButton answer;
        bool cancelSaveDialog;
        bool patchKept;
    } cases[] = {
        {"Cancel keeps the patch", QMessageBox::Cancel, false, true},
        {"Yes then a cancelled Save As keeps the patch", QMessageBox::Yes, true, true},
        {"No clears it unsaved", QMessageBox::No, false, false},
    };
    for (const Case& c : cases) {
        makeChangedPatch(5);
        QString question;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            question = box.text();
            box.button(c.answer)->click();
        });
        std::unique_ptr<ModalAnswer<QFileDialog>> saveDialog;
        if (c.cancelSaveDialog) saveDialog = std::make_unique<ModalAnswer<QFileDialog>>([](QFileDialog& d) { d.reject(); });
        window->mnuFileNew_Click();
        EXPECT_EQ(question, QStringLiteral("Unnamed.vmp has been changed.  Save it now?")) << c.name;
        EXPECT_EQ(liveSteps() > 0, c.patchKept) << c.name;
    }
    std::lock_guard lock(engine.mutex);
    EXPECT_TRUE(engine.utilities.PatchFileName.empty());  // "Unnamed.vmp" was only a name in the question
}

}  // namespace
}  // namespace veltmark
