#pragma once
#include <QMainWindow>
#include <QSettings>
#include <functional>

class QAction;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSplitter;

namespace veltmark {
class Engine;
}

namespace veltmark::userfunc {

class UserFunctionStore;

// The user-function editor: the three lists of the store, the boxes that edit their items, the test box,
// the File, Edit and View menus and the function reference. Made hidden with the main window and kept
// until the program ends; closing it only hides it. Runs on the window thread; takes the engine lock
// around every use of the store and never holds it while a dialog is open.
class fUCalc : public QMainWindow {
    Q_OBJECT
public:
    fUCalc(Engine& engine, QSettings& settings, QWidget* mainWindow);
    ~fUCalc() override;

    // Settings, layout and the functions (the last file, else the default); the window stays hidden.
    void Form_Load();
    // Writes the settings and the layout; at the program's end.
    void Form_Unload();

    void LoadUserFunctions(const QString& path);
    void LoadDefaultUserFunctions();
    // Empty: the error line hides. Otherwise a beep and "    Error: " with the message.
    void ShowUFError(const QString& message);
    void FocusEditBox();
    // Into the expression box at the caret with "Insert Prototype" checked, else onto the clipboard.
    void PlacePrototype(const QString& text);

    // Before the lists are replaced from outside (another patch, the program's end): asks to save unsaved
    // changes. False when the user cancelled (only with withCancel) or the save failed.
    bool offerSave(bool withCancel);
    // Whether opening that module file replaces the editor's functions.
    bool patchReplacesFunctions(const QString& patchPath) const;

    // ---- File and View menus ---------------------------------------------------------------------
    void mnuFileNew();
    void mnuFileOpen();
    bool mnuFileSave();
    bool mnuFileSaveAs();
    void mnuLoadDefault();
    void mnuSaveDefault();
    void mnuImport();
    void mnuReset();

    // ---- editing ---------------------------------------------------------------------------------
    void bFuncPaste();   // update slot
    void bFuncErase();   // erase slot
    void bFuncInsert();  // open slot
    void bFuncDelete();  // close slot
    void bTest();
    void bClear();
    void bAddFn();
    void TestSub();
    void bDelFn();
    void bAddVar();
    void bDelVar();
    void editUserFunction();  // the selected slot into the boxes

    QString saveName() const;
    bool AskBeforeOverwrite = true;
    bool LayoutChanged = false;
    bool GraphicsExtMissing = false;  // pictures are always available here

    QLineEdit* tFunName = nullptr;
    QLineEdit* tFuncVars = nullptr;
    QPlainTextEdit* tFunction = nullptr;
    QListWidget* lstModFuncs = nullptr;
    QListWidget* lstUserFuncs = nullptr;
    QListWidget* lstVars = nullptr;
    QAction* mnuErrorMsg = nullptr;
    QAction* mnuAlwaysOnTop = nullptr;
    QAction* mnuAskOverwrite = nullptr;
    QAction* mnuInsertPrototype = nullptr;
    QAction* mnuRememberLayout = nullptr;
    QAction* mnuStopUF = nullptr;
    QMenu* mnuFunctions = nullptr;
    QSplitter* SSSplitter1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildReferenceMenu();
    QWidget* buildButtons();
    void showLists();
    void showStoreError();
    bool rememberLayout() const;
    bool sharedLocation() const;
    QString layoutFile() const;
    int selectedSlot() const;
    bool confirm(const QString& question);
    bool mayLoseSlot(int slot, const QString& question);
    void changeSlots(const std::function<void()>& change);
    void selectVariable();
    void selectSubFunction();
    void runSubFunction(bool tryOnly);
    void runTest(bool forUpdate);

    Engine& engine_;
    QSettings& settings_;
    QWidget* mainWindow_;
    UserFunctionStore& store_;
    int shownErrorSerial_ = 0;
};

}  // namespace veltmark::userfunc
