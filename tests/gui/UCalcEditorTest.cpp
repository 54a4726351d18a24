// The user-function editor window: its start-up, settings and layout, the File and View menus, editing
// through its boxes and buttons, the import dialog and the reference menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <fstream>
#include <mutex>

#include "GuiTest.h"
#include "files/PatchWriter.h"
#include "shell/fMain.h"
#include "support/ManualEngine.h"
#include "userfunc/editor/UserFunctionStore.h"
#include "userfunc/editor/fUCalc.h"
#include "userfunc/editor/fUCalcImport.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/library/fTxShow.h"

namespace veltmark::userfunc {
namespace {

using test::ModalAnswer;

// Each line gets "\r\n" after it, the last one included, so {"a", "b"} gives "a\r\nb\r\n"; an
// empty list gives an empty string.
std::string fileOf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// Each test gets a fresh temporary directory that holds the INI settings and both data folders, so
// nothing written by one test is seen by the next; the engine the tests drive comes from the
// ManualEngine base.
struct UCalcEditorTest : ::testing::Test, test::ManualEngine {
    QTemporaryDir dir;
    // The settings are built from dir, so dir has to stay declared above this member.
    QSettings settings{dir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat};
    // The window is reset in the destructor body, so it is gone while the settings, the folders
    // and the engine it was built on still exist.
    std::unique_ptr<fUCalc> window;

    // Only the program folder is created; the user folder is left for the code under test to
    // create, which lets the first test check that nothing was written there.
    UCalcEditorTest() {
        engine.folders.program = path("shipped");
        engine.folders.user = path("user");
        std::filesystem::create_directories(engine.folders.program);
        std::lock_guard lock(engine.mutex);
        // The formula library is registered under the engine mutex before any window exists, so
        // every slot has a compiled expression to evaluate.
        engine.state<UserFunctions>().RegisterFormulaLibrary();
    }
    ~UCalcEditorTest() override { window.reset(); }

    std::filesystem::path path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // Binary mode keeps "\r\n" endings byte for byte on every platform.
    void write(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    // With the default sharedLocation, the data folder is marked not writable, and the first test
    // shows that this disables Remember Layout; start(false) marks it writable.
    void start(bool sharedLocation = true) {
        {
            std::lock_guard lock(engine.mutex);
            engine.utilities.DataFolderWritable = !sharedLocation;
        }
        window = std::make_unique<fUCalc>(engine, settings, nullptr);
        window->Form_Load();
    }
    UserFunctionStore& store() { return engine.state<UserFunctionStore>(); }
    UserFunctions& library() { return engine.state<UserFunctions>(); }
    // This evaluates the engine's compiled expression for the slot, not the list text, so it shows
    // what the engine would actually run.
    double runSlot(int slot) {
        std::lock_guard lock(engine.mutex);
        return library().evaluateFor(UFType::UC1, 0, slot);
    }
    // Rows 0 to 127 exist once the window is loaded.
    QString slotText(int slot) const { return window->lstModFuncs->item(slot)->text(); }
    // Types name and body into the boxes for the slot.
    void type(int slot, const QString& name, const QString& body) {
        // The row is selected before the boxes are filled, so the test continues with the typed
        // name and body in the boxes.
        window->lstModFuncs->setCurrentRow(slot);
        window->tFunName->setText(name);
        window->tFunction->setPlainText(body);
    }
};

// This is a depth-first search by exact caption, '&' mnemonics included. An action that has a
// submenu is compared itself before its submenu is searched. It returns the first match, or
// nullptr.
QAction* findAction(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) return action;
        if (action->menu())
            if (QAction* found = findAction(action->menu(), caption)) return found;
    }
    return nullptr;
}

TEST_F(UCalcEditorTest, FirstStartTakesTheDefaultsAndSharedLocationsKeepNoLayout) {
    start();
    // The expected family depends on the machine: "Lucida Console" if it is installed, otherwise
    // the system's fixed-width font.
    const QString expected = QFontDatabase::families().contains(QStringLiteral("Lucida Console"))
                                 ? QStringLiteral("Lucida Console")
                                 : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    EXPECT_EQ(window->tFunction->font().family(), expected);
    EXPECT_EQ(window->tFunction->font().pointSize(), 14);
    EXPECT_FALSE(window->tFunction->font().bold());
    EXPECT_TRUE(window->mnuInsertPrototype->isChecked());
    EXPECT_TRUE(window->mnuAskOverwrite->isChecked());
    EXPECT_FALSE(window->mnuRememberLayout->isChecked());
    EXPECT_FALSE(window->mnuRememberLayout->isEnabled());
    EXPECT_FALSE(window->isVisible());
    // Every one of the 128 rows shows its number even when empty, as "127. " with a trailing
    // space.
    ASSERT_EQ(window->lstModFuncs->count(), 128);
    EXPECT_EQ(slotText(127), QStringLiteral("127. "));
    // No default file exists here, so no row is selected; compare the next test, where a default
    // file leaves row 1 selected.
    EXPECT_EQ(window->lstModFuncs->currentRow(), -1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Veltmark - fUCalc (Form)"));

    // Splitter sizes are set and LayoutChanged is forced, so Form_Unload has a layout it could
    // save. The missing UFWidth key then shows that a shared location stores none.
    window->SSSplitter1->setSizes({10, 10, 10, 200, 100, 50, 50});
    window->LayoutChanged = true;
    window->Form_Unload();
    settings.sync();
    // Booleans and numbers are stored as text such as "False" and "14".
    EXPECT_EQ(settings.value(QStringLiteral("UFSetup/RememberLayout")).toString(), QStringLiteral("False"));
    EXPECT_EQ(settings.value(QStringLiteral("UFFonts/FontSize")).toString(), QStringLiteral("14"));
    EXPECT_FALSE(settings.contains(QStringLiteral("UFSetup/UFWidth")));
    // Unloading from a shared location writes no ufp.bin into the user folder.
    EXPECT_FALSE(std::filesystem::exists(engine.folders.user / "ufp.bin"));
}

TEST_F(UCalcEditorTest, ARememberedLayoutComesBack) {
    // The flag is stored before start, and start(false) makes the data folder writable, so
    // Form_Load honours it.
    settings.setValue(QStringLiteral("UFSetup/RememberLayout"), QStringLiteral("True"));
    start(false);
    // 15 twips make one pixel: 12000 / 15 = 800 and 9000 / 15 = 600.
    EXPECT_EQ(window->size(), QSize(800, 600));  // 12000 by 9000 twips when nothing was stored
    window->SSSplitter1->setSizes({30, 20, 20, 200, 100, 60, 60});
    // The splitter state is captured as bytes before unloading, so the reloaded splitter can be
    // compared exactly.
    const QByteArray state = window->SSSplitter1->saveState();
    window->LayoutChanged = true;
    window->resize(700, 500);
    window->Form_Unload();
    // The first window is destroyed before the second start, so the second window reads only what
    // the first one wrote to settings.
    window.reset();
    start(false);
    EXPECT_EQ(window->size(), QSize(700, 500));
    EXPECT_EQ(window->SSSplitter1->saveState(), state);
}

TEST_F(UCalcEditorTest, FileMenuSavesWhereItShouldAndStopsWhenTheUserCancels) {
    write(engine.folders.program / "default.ufn", fileOf({"0", "0", "0", "0", "0. d = 1"}));
    start();
    EXPECT_EQ(slotText(0), QStringLiteral("0. d = 1"));
    // The default file fills only slot 0, and the row below it ends up selected.
    EXPECT_EQ(window->lstModFuncs->currentRow(), 1);

    // After Load Default, Save asks for a name.
    window->mnuLoadDefault();
    QString title;
    {
        // The answer is set up before mnuFileSave runs, because the dialog opens inside that call;
        // the title is recorded while the dialog is still up.
        ModalAnswer<QFileDialog> answer([&](QFileDialog& d) {
            title = d.windowTitle();
            d.reject();
        });
        // After Load Default there is no save name, so Save asks for one; a rejected dialog makes
        // Save return false.
        EXPECT_FALSE(window->mnuFileSave());
    }
    EXPECT_EQ(title, QStringLiteral("Save User Function File"));

    // New with unsaved changes: Yes, then a cancelled Save As, keeps everything.
    type(3, QStringLiteral("three"), QStringLiteral("3"));
    // A pasted slot reads "number. name = body".
    window->bFuncPaste();
    ASSERT_EQ(slotText(3), QStringLiteral("3. three = 3"));
    {
        // Yes to the unsaved-changes question leads into Save As. Rejecting that dialog cancels
        // New, so both the list text and the compiled slot stay.
        ModalAnswer<QMessageBox> yes([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        ModalAnswer<QFileDialog> cancel([](QFileDialog& d) { d.reject(); });
        window->mnuFileNew();
        EXPECT_TRUE(yes.answered);
        EXPECT_TRUE(cancel.answered);
    }
    EXPECT_EQ(slotText(3), QStringLiteral("3. three = 3"));
    EXPECT_EQ(runSlot(3), 3.0);

    // Save As, then Save writes back to that file and says so in the title.
    const QString saved = QString::fromStdString(path("mine.ufn").string());
    {
        ModalAnswer<QFileDialog> name([&](QFileDialog& d) {
            d.selectFile(saved);
            static_cast<QDialog&>(d).accept();
        });
        EXPECT_TRUE(window->mnuFileSaveAs());
    }
    // Now that Save As has set a name, Save opens no dialog and returns true.
    EXPECT_TRUE(window->mnuFileSave());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Saved: ") + saved);

    // New without changes empties everything; every slot runs the default expression.
    window->mnuFileNew();
    EXPECT_EQ(slotText(3), QStringLiteral("3. "));
    // Clearing a slot puts the library's default expression back into it, not just empty text.
    EXPECT_EQ(library().SlotExpr[3], library().DefaultExpr);
    EXPECT_TRUE(window->saveName().isEmpty());
}

TEST_F(UCalcEditorTest, StopUFModulesHoldsWhileTheEditorIsHidden) {
    start();
    window->show();
    // The first trigger stops the modules. Closing hides the window without restarting them, and
    // the second trigger starts them again.
    window->mnuStopUF->trigger();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(library().UFRunning);
    window->mnuStopUF->trigger();
    EXPECT_TRUE(library().UFRunning);
}

TEST_F(UCalcEditorTest, EditingThroughTheBoxesAsksBeforeReplacingAndShowsErrors) {
    start();
    type(5, QStringLiteral("five"), QStringLiteral("2 +\n3"));
    window->bFuncPaste();
    // The newline in the body is shown as "~" in the list.
    EXPECT_EQ(slotText(5), QStringLiteral("5. five = 2 +~3"));
    // 2 + 3 gives 5, so the line break stays part of one expression.
    EXPECT_EQ(runSlot(5), 5.0);

    // A No keeps the slot; a Yes replaces it.
    type(5, QStringLiteral("six"), QStringLiteral("6"));
    {
        // Pasting onto a filled slot asks first; No leaves "five" in place.
        ModalAnswer<QMessageBox> no([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
        window->bFuncPaste();
        EXPECT_TRUE(no.answered);
    }
    EXPECT_EQ(slotText(5), QStringLiteral("5. five = 2 +~3"));

    // Highlighting part of the box tests only that part.
    window->tFunction->setPlainText(QStringLiteral("1 + 40 + 2"));
    QTextCursor cursor = window->tFunction->textCursor();
    // Positions 4 to 10 of "1 + 40 + 2" select "40 + 2", which evaluates to 42, while the whole
    // text would give 43.
    cursor.setPosition(4);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    window->tFunction->setTextCursor(cursor);
    window->bTest();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Numeric: 42"));
    // The selection survives the test, so it can be tested again.
    EXPECT_EQ(window->tFunction->textCursor().selectedText(), QStringLiteral("40 + 2"));

    window->tFunction->setPlainText(QStringLiteral("1 +* ("));
    window->bTest();
    // A failed parse puts the default title back and shows the error on its menu item, whose text
    // starts with four spaces and "Error: ".
    EXPECT_EQ(window->windowTitle(), QStringLiteral("User Defined Functions"));
    EXPECT_TRUE(window->mnuErrorMsg->isVisible());
    EXPECT_TRUE(window->mnuErrorMsg->text().startsWith(QStringLiteral("    Error: ")));
    // Clear hides the error item and sets its text back to a bare "Error:".
    window->bClear();
    EXPECT_FALSE(window->mnuErrorMsg->isVisible());
    EXPECT_EQ(window->mnuErrorMsg->text(), QStringLiteral("Error:"));

    // " my var" becomes "MY": the leading space is dropped, only the first word is kept, and it is
    // upper-cased. The entry is stored as "MY=5".
    window->tFunName->setText(QStringLiteral(" my var"));
    window->tFuncVars->setText(QStringLiteral("5"));
    window->bAddVar();
    EXPECT_EQ(window->tFunName->text(), QStringLiteral("MY"));
    ASSERT_EQ(window->lstVars->count(), 1);
    EXPECT_EQ(window->lstVars->currentItem()->text(), QStringLiteral("MY=5"));

    window->lstModFuncs->setCurrentRow(5);
    // Loading the slot back turns the "~" into a newline again.
    window->editUserFunction();
    EXPECT_EQ(window->tFunName->text(), QStringLiteral("five"));
    EXPECT_EQ(window->tFunction->toPlainText(), QStringLiteral("2 +\n3"));

    // Opening slot 5 shows slot 6 holding what 5 held.
    window->bFuncInsert();
    EXPECT_EQ(slotText(5), QStringLiteral("5."));
    EXPECT_EQ(slotText(6), QStringLiteral("6. five = 2 +~3"));
    // The compiled expressions move with the text: slot 6 now evaluates to 5.
    EXPECT_EQ(runSlot(6), 5.0);
}

TEST_F(UCalcEditorTest, ImportPutsHighlightedItemsFromTheCurrentSlotOn) {
    const std::filesystem::path source = path("source.ufn");
    std::vector<std::string> lines = {"1", "1", "0", "0", "K=9", "F(A) = a * 2"};
    // Twelve slot lines follow, "0. f0 = 0" through "11. f11 = 11", after the four leading lines
    // and the two other entries.
    for (int i = 0; i < 12; ++i) lines.push_back(std::to_string(i) + ". f" + std::to_string(i) + " = " + std::to_string(i));
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    write(source, bytes);
    start();
    {
        std::lock_guard lock(engine.mutex);
        // No file dialog is answered in this test; the source file is given through the store's
        // ImportFile.
        store().ImportFile = source.string();
    }
    // The current row is where the imported slots start.
    window->lstModFuncs->setCurrentRow(20);
    ModalAnswer<fUCalcImport> pick([](fUCalcImport& d) {
        // Rows 5 and 9 are picked with a gap between them, yet they land on consecutive slots 20
        // and 21 below.
        d.lstModFuncs->item(5)->setSelected(true);
        d.lstModFuncs->item(9)->setSelected(true);
        d.lstUserFuncs->item(0)->setSelected(true);
        d.bImport();
    });
    window->mnuImport();
    ASSERT_TRUE(pick.answered);
    EXPECT_EQ(slotText(20), QStringLiteral("20. f5 = 5"));
    EXPECT_EQ(slotText(21), QStringLiteral("21. f9 = 9"));
    EXPECT_EQ(runSlot(21), 9.0);
    EXPECT_EQ(window->lstUserFuncs->item(0)->text(), QStringLiteral("F(A) = a * 2"));
    std::lock_guard lock(engine.mutex);
    // An import counts as an unsaved change. The lock is held until the test ends.
    EXPECT_TRUE(store().Changed);
}

TEST_F(UCalcEditorTest, ReferenceItemsPlaceTheirPrototype) {
    start();
    // The caption is matched exactly, so the whole menu text is spelled out.
    QAction* abs = findAction(window->mnuFunctions, QStringLiteral("Abs(N) - Absolute"));
    ASSERT_NE(abs, nullptr);
    window->tFunction->setPlainText(QStringLiteral("wxyz"));
    QTextCursor cursor = window->tFunction->textCursor();
    // With the cursor at 2 in "wxyz", "Abs(N)" (6 characters) goes in between "wx" and "yz", and
    // the cursor ends at 2 + 6 = 8.
    cursor.setPosition(2);
    window->tFunction->setTextCursor(cursor);
    abs->trigger();
    EXPECT_EQ(window->tFunction->toPlainText(), QStringLiteral("wxAbs(N)yz"));
    EXPECT_EQ(window->tFunction->textCursor().position(), 8);

    // The range item inserts only "In1", at the cursor position 8 left by the previous insert.
    QAction* in1 = findAction(window->mnuFunctions, QStringLiteral("In1 - In4 -  Returns value at the module Inputs 1-4"));
    ASSERT_NE(in1, nullptr);
    in1->trigger();
    EXPECT_EQ(window->tFunction->toPlainText(), QStringLiteral("wxAbs(N)In1yz"));
    // Separators and the pen-mode notes answer nothing.
    QAction* leds = findAction(window->mnuFunctions, QStringLiteral("UF Module LEDs"));
    ASSERT_TRUE(leds && leds->menu());
    // Every separator in the LEDs submenu and the pen note are triggered; the text compared
    // afterwards shows that none of them inserted anything.
    for (QAction* item : leds->menu()->actions())
        if (item->isSeparator()) item->trigger();
    findAction(window->mnuFunctions, QStringLiteral("13 - Copy pen"))->trigger();
    EXPECT_EQ(window->tFunction->toPlainText(), QStringLiteral("wxAbs(N)In1yz"));
    EXPECT_TRUE(findAction(window->mnuFunctions, QStringLiteral("UF Graphics"))->isVisible());

    // With Insert Prototype off, a pen item copies its number to the clipboard and leaves the text
    // alone.
    window->mnuInsertPrototype->setChecked(false);
    QAction* pen = findAction(window->mnuFunctions, QStringLiteral("13 - COPY_PEN Pixel is the pen color"));
    ASSERT_NE(pen, nullptr);
    pen->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("13"));
    EXPECT_EQ(window->tFunction->toPlainText(), QStringLiteral("wxAbs(N)In1yz"));
}

TEST_F(UCalcEditorTest, RebuildErrorsShowOnTheErrorLine) {
    start();
    {
        std::lock_guard lock(engine.mutex);
        // The bad text is written straight into the store's list, bypassing the editor boxes, so
        // only the rebuild can catch it.
        store().lists.slotTexts[10] = "10. bad = 1 +* (";
    }
    window->mnuReset();
    EXPECT_TRUE(window->mnuErrorMsg->isVisible());
    // The rebuild names the failing slot in parentheses after "Error:  Expressions: ", with two
    // spaces after the colon.
    EXPECT_TRUE(window->mnuErrorMsg->text().startsWith(QStringLiteral("    Error:  Expressions: (10)")))
        << window->mnuErrorMsg->text().toStdString();
}

// The editor as the main window keeps it: hidden at start, "&UF-Prog" shows and hides it, the main
// window's file dialogs hide it, and a patch's own functions come with the patch.
TEST_F(UCalcEditorTest, TheMainWindowShowsItAndPatchesBringTheirFunctions) {
    write(engine.folders.program / "default.ufn", fileOf({"0", "0", "0", "0", "0. d = 1"}));
    const std::filesystem::path patch = path("song.vmp");
    {
        std::lock_guard lock(engine.mutex);
        engine.utilities.PatchFileName = patch.string();
        // The patch is saved with PatchFileName set only for that call, so the main window starts
        // with no patch name.
        ASSERT_TRUE(SavePatch(engine));
        engine.utilities.PatchFileName.clear();
    }
    // "song.ufn" shares its stem with the patch, and opening the patch below loads it into the
    // editor and sets the save name.
    write(path("song.ufn"), fileOf({"0", "0", "0", "0", "0. own = 2"}));
    fMain main(engine, settings);
    main.MDIForm_Load({});
    fUCalc* editor = main.ucalc();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isVisible());
    // At start the editor holds the shipped default file.
    EXPECT_EQ(editor->lstModFuncs->item(0)->text(), QStringLiteral("0. d = 1"));

    QAction* ufProg = nullptr;
    for (QAction* action : main.menuBar()->actions())
        if (action->text() == QStringLiteral("&UF-Prog")) ufProg = action;
    ASSERT_TRUE(ufProg && ufProg->isEnabled());
    ufProg->trigger();
    EXPECT_TRUE(editor->isVisible());
    bool hiddenForDialog = false;
    {
        ModalAnswer<QFileDialog> cancel([&](QFileDialog& d) {
            // The visibility is read inside the answer, that is, while the main window's dialog is
            // open.
            hiddenForDialog = !editor->isVisible();
            d.reject();
        });
        main.mnuFileOpen_Click();
    }
    EXPECT_TRUE(hiddenForDialog);

    // "Stop UF Modules" still holds after a patch was opened.
    editor->mnuStopUF->trigger();
    main.OpenFile(QString::fromStdString(patch.string()));
    // Pending events are processed so that work queued by opening the file finishes before the
    // checks.
    QApplication::processEvents();
    EXPECT_FALSE(library().UFRunning);
    EXPECT_EQ(editor->lstModFuncs->item(0)->text(), QStringLiteral("0. own = 2"));
    EXPECT_EQ(editor->saveName(), QString::fromStdString(path("song.ufn").string()));
    EXPECT_EQ(runSlot(0), 2.0);

    // Unsaved edits are offered for saving before the next patch brings the default back.
    editor->lstModFuncs->setCurrentRow(4);
    editor->tFunName->setText(QStringLiteral("four"));
    editor->tFunction->setPlainText(QStringLiteral("4"));
    editor->bFuncPaste();
    {
        // No declines saving the edited slot 4; the following New brings back the default, so slot
        // 0 gives 1 again and slot 4 is empty.
        ModalAnswer<QMessageBox> no([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
        main.mnuFileNew_Click();
        EXPECT_TRUE(no.answered);
    }
    QApplication::processEvents();
    EXPECT_EQ(runSlot(0), 1.0);
    EXPECT_EQ(editor->lstModFuncs->item(4)->text(), QStringLiteral("4. "));
}

// "Show Text Arrays" says so while no set holds a line, and shows the sets once one does.
TEST_F(UCalcEditorTest, ShowTextArraysOpensTheSetsOnceTheyHoldText) {
    start();
    QAction* show = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->menu() && !show) show = findAction(menu->menu(), QStringLiteral("Show Text Arrays"));
    ASSERT_NE(show, nullptr);

    QString said;
    // The notice is accepted and its text recorded, so the trigger below returns.
    ModalAnswer<QMessageBox> notice([&](QMessageBox& box) {
        said = box.text();
        box.accept();
    });
    show->trigger();
    EXPECT_EQ(said, "No Text Defined.");

    // Giving set 3 a single line is enough for the sets window to open instead of the notice.
    library().texts.Sets[3].Lines = {"a line"};
    ModalAnswer<fTxShow> sets([](fTxShow& w) { w.reject(); });
    show->trigger();
    EXPECT_TRUE(sets.answered);
}

}  // namespace
}  // namespace veltmark::userfunc
