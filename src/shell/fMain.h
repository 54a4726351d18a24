#pragma once
#include <QMainWindow>
#include <QSettings>
#include <QTimer>
#include <array>
#include <memory>

#include "shell/ProgramSettings.h"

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

// The main window: menus, the toolbar strip with snapshot, tempo and page controls, and the desktop on
// which the module panels live. Its public operations are the ones every other window calls.
// Runs on the window thread; it takes the engine lock briefly around every change of the patch and
// never holds it while a dialog is open.
class fMain : public QMainWindow {
    Q_OBJECT
public:
    fMain(Engine& engine, QSettings& settings, QWidget* parent = nullptr);
    ~fMain() override;

    // Start-up: settings, default files, the command line ("-m", or a module file to open).
    void MDIForm_Load(const QString& commandLine);

    // ---- pages ----------------------------------------------------------------------------------
    void NewDisplayLevel(int level);
    void NewDisplayButton(int level);
    // "Lock Page Change" of the Options window: page buttons, flip button and the map menu disabled,
    // function keys no longer change pages.
    void setPageChangeLocked(bool locked);

    // ---- snapshots ------------------------------------------------------------------------------
    void SetNewPatch();
    void doPatchAuto();
    void StoreNewSnapshot();
    void StoreCurrentSnapshot();
    void ResetPatchList();

    void doMainHelp();
    void doVisitWeb();

    // ---- state shown by other parts -------------------------------------------------------------
    QString CurrentDirectory;
    QString ChainFile;
    bool PrevInstanceFlag = false;  // another copy was running at start: write no settings at exit
    bool LargeFonts = false;        // the screen is not at 96 dots per inch
    bool WantSaveHSort = false;
    Desktop& desktop() { return *desktop_; }
    QMenu& modulesMenu() { return *modulesMenu_; }
    const ProgramSettings& settings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    QMenu* buildModulesMenu();
    void onDesktopPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint twips, QPoint global);
    void onKey(int keyCode, int shift, bool down);
    void onSaveStateChanged(int state);
    void iLedSave_Click();
    void showMessage(const QString& text);
    void setCaption();
    void applySettings();
    // Asks whether to save a changed patch; false when the user cancelled.
    bool CheckSaveChanges(bool askWithCancel);

    Engine& engine_;
    QSettings& store_;
    ProgramSettings settings_;
    Desktop* desktop_;
    EngineBridge* bridge_;
    std::unique_ptr<CMRU> recentFiles_;
    QMenu* modulesMenu_ = nullptr;
    QAction* mapMenu_ = nullptr;
    std::array<QAction*, 5> mruItems_{};

    QComboBox* snapshotCombo_ = nullptr;  // Combo2
    QSpinBox* snapshotUpDown_ = nullptr;  // UpDownPatch
    std::array<QToolButton*, 4> pageButtons_{};
    QToolButton* bankButton_ = nullptr;
    QToolButton* flipButton_ = nullptr;
    QLabel* saveLamp_ = nullptr;
    QString captionPrefix_;
    QString programFolder_;  // the shipped data folder: help pages, examples

    int PageBank = 0;
    int PageDirection = 0;
    bool pageChangeLocked_ = false;
    bool loading_ = false;
};

}  // namespace veltmark
