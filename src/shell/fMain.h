#pragma once
#include <QMainWindow>
#include <QSettings>
#include <QTimer>
#include <array>
#include <memory>

#include "engine/EngineObserver.h"
#include "gui/ProgramSettings.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QSpinBox;
class QToolButton;

namespace veltmark {

class CMRU;
class Desktop;
class Engine;
class EngineBridge;
class Led;
class Composer;
class fModMap;
class fcp;
class ops;
namespace userfunc {
class fUCalc;
}

// The main window: menus, the toolbar strip with snapshot, tempo, lamp and page controls, and the desktop
// on which the module panels live. Its public operations are the ones every other window calls.
// Runs on the window thread; it takes the engine lock briefly around every change of the patch and never
// holds it while a dialog is open.
class fMain : public QMainWindow {
    Q_OBJECT
public:
    fMain(Engine& engine, QSettings& settings, QWidget* parent = nullptr);
    ~fMain() override;

    // Start-up: settings, the clock and the MIDI ports, default files, then the command line ("-m", or a
    // module file to open).
    void MDIForm_Load(const QString& commandLine);

    // ---- files (fMainFiles.cpp) -----------------------------------------------------------------
    // The one road to loading a module file; nothing happens for an empty name or a missing file.
    void OpenFile(const QString& fname);
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    // Both return whether the patch was saved.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    void mnuTuningTable_Click();
    // The Chain module's request: open ChainFile, or end the program when it is empty, after the tick.
    void requestChain(const QString& file);

    // ---- pages (fMainPages.cpp) -----------------------------------------------------------------
    void NewDisplayLevel(int level);
    void NewDisplayButton(int level);
    // "Lock Page Change" of the Options window: page buttons, flip button and the map menu disabled,
    // function keys no longer change pages.
    void setPageChangeLocked(bool locked);

    // ---- tempo, snapshots, transport (fMainTransport.cpp) ---------------------------------------
    void SetNewTempo(int t);
    void SetNewPatch();
    void doPatchAuto();
    void StoreNewSnapshot();
    void StoreCurrentSnapshot();
    void ResetPatchList();

    void doMainHelp();
    void doVisitWeb();

    // The user-function editor: "&UF-Prog" shows and hides it; it hides before the main window's file dialogs.
    void mnuFilemnuUCalc_Click();
    void HideUCalc();
    userfunc::fUCalc* ucalc() { return ucalc_; }

    // ---- state shown by other parts -------------------------------------------------------------
    QString CurrentDirectory;
    QString ChainFile;
    bool PrevInstanceFlag = false;  // another copy was running at start: write no settings at exit
    bool LargeFonts = false;        // the screen is not at 96 dots per inch
    Desktop& desktop() { return *desktop_; }
    QMenu& modulesMenu() { return *modulesMenu_; }
    const ProgramSettings& settings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    QMenu* buildModulesMenu();
    void buildToolbar();
    void buildTransportControls(class QToolBar* bar);
    void buildPageControls(class QToolBar* bar);
    void applyWindowSettings();
    // isSwitch: the text is "-m", which names a file only when one of that name exists.
    void openCommandLineFile(const QString& path, bool isSwitch);
    void registerUserFunctions();
    void installFileHooks();
    void onDesktopPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint twips, QPoint global);
    void onKey(int keyCode, int shift, bool down);
    void onLamp(Lamp lamp, bool on);
    void onSaveStateChanged(int state);
    void iLedSave_Click();
    void allNotesOffToggled(bool pressed);
    void runStopToggled(bool pressed);
    void composerClicked();
    void showTempo();
    void showMessage(const QString& text);
    void setCaption();
    void openRecentFile(int index);
    void saveHSortKeys();
    // Asks whether to save a changed patch; false when the user cancelled or the save failed.
    bool CheckSaveChanges(bool askWithCancel);
    // Saves to the patch's file name; shows the failure.
    bool savePatch();

    Engine& engine_;
    QSettings& store_;
    ProgramSettings settings_;
    Desktop* desktop_;
    EngineBridge* bridge_;
    fModMap* moduleMap_ = nullptr;
    ops* options_ = nullptr;  // the Options window: hidden, loaded for the whole run
    Composer* composer_ = nullptr;  // the play list
    fcp* sliders_ = nullptr;        // the floating sliders
    userfunc::fUCalc* ucalc_ = nullptr;  // the user-function editor: hidden, loaded for the whole run
    std::unique_ptr<CMRU> recentFiles_;
    QMenu* modulesMenu_ = nullptr;
    QAction* mapMenu_ = nullptr;
    std::array<QAction*, 5> mruItems_{};

    QComboBox* snapshotCombo_ = nullptr;  // Combo2
    QSpinBox* snapshotUpDown_ = nullptr;  // UpDownPatch
    QSpinBox* tempoUpDown_ = nullptr;     // UpDownTempo
    QSlider* tempoSlider_ = nullptr;      // sVal
    QLineEdit* cpuBox_ = nullptr;         // bxCPU
    QAction* cpuBoxAction_ = nullptr;
    std::array<Led*, 4> lamps_{};         // by Lamp: tempo, timing, MIDI out, MIDI in
    QAction* allNotesOff_ = nullptr;      // MISC06
    QAction* runStop_ = nullptr;          // Forward
    QAction* composerButton_ = nullptr;   // MISC31
    QAction* slidersButton_ = nullptr;    // VOLUME02
    std::array<QToolButton*, 4> pageButtons_{};
    QToolButton* bankButton_ = nullptr;
    QToolButton* flipButton_ = nullptr;
    QLabel* saveLamp_ = nullptr;
    QTimer chainTimer_;  // Timer1
    int stripWidth_ = 0;  // the whole toolbar strip: no size, designed or loaded, hides its end
    QString captionPrefix_;
    QString programFolder_;  // the shipped data folder: help pages, examples

    int PageBank = 0;
    int PageDirection = 0;
    bool pageChangeLocked_ = false;
};

}  // namespace veltmark
