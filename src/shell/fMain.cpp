/*
 * Builds and runs the program's main window: menus, toolbar, lamps and the child windows for the
 * module map, options, composer, sliders and user-function editor. It relays the engine bridge's
 * queued signals to them. The constructor wires everything, then MDIForm_Load must run once,
 * before the window is shown, to read the settings and start the engine, options and clock. Each
 * touch of engine state takes a short lock on engine_.mutex that is released before a dialog or
 * message box opens. Key presses from the program's windows feed the engine's value bus, and
 * closing stops MIDI, offers saving and writes the settings.
 */
#include "shell/fMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QToolBar>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Snapshots.h"
#include "engine/SystemSources.h"
#include "files/AuthorNames.h"
#include "files/AuxFiles.h"
#include "files/BankNames.h"
#include "gui/BrowserHelp.h"
#include "gui/Desktop.h"
#include "gui/EngineBridge.h"
#include "gui/fModMap.h"
#include "gui/ops.h"
#include "gui/widgets/Led.h"
#include "modules/display/IPLink.h"
#include "modules/files/BioData.h"
#include "modules/files/frmMIDIFileRead.h"
#include "modules/steps/HSortTable.h"
#include "modules/steps/UpdateSeq.h"
#include "platform/CPUMeter.h"
#include "platform/LibraryRandom.h"
#include "platform/Paths.h"
#include "shell/CMRU.h"
#include "shell/Composer.h"
#include "platform/QtSettingsStore.h"
#include "shell/KeyCodes.h"
#include "shell/Version.h"
#include "shell/fcp.h"
#include "shell/frmAbout.h"
#include "userfunc/editor/fUCalc.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/library/fGetFileName.h"
#include "userfunc/pictures/fPix.h"

namespace veltmark {

namespace {

constexpr int kMainWidthTwips = 11490;
constexpr int kMainHeightTwips = 7500;

const QString kLargeFontWarning = QStringLiteral(
    "Your display is set to a large or nonstandard font size.\r\n"
    "Veltmark is graphics intensive and may not display properly at this setting.\r\n"
    "For best graphics, set your display to small fonts and high (16 bit) color.\r\n\r\n"
    "[To disable this message, check Options/Warning Off.]");

}  // namespace

// desktop_ and bridge_ are made in the initializer list because the steps below need them: the map
// window takes the desktop, and the bridge becomes the engine's observer.
fMain::fMain(Engine& engine, QSettings& settings, QWidget* parent)
    : QMainWindow(parent), engine_(engine), store_(settings),
      desktop_(new Desktop(engine, this)), bridge_(new EngineBridge(*desktop_, this)) {
    programFolder_ = QString::fromStdString(engine_.folders.program.string());
    setCentralWidget(desktop_);
    setAcceptDrops(true);
    buildMenus();
    buildToolbar();
    moduleMap_ = new fModMap(engine_, *desktop_, this);
    options_ = new ops(engine_, store_, this);
    composer_ = new Composer(engine_, this);
    sliders_ = new fcp(engine_, this);
    // The composer reads the toolbar's Run/Stop state through this callback instead of holding the
    // toolbar itself.
    composer_->runStopPressed = [this] { return runStop_->isChecked(); };
    connect(composer_, &Composer::switchedOn, this, [this](bool on) {
        composerButton_->setChecked(on);
        // Run/Stop is unusable while the composer is on, and the composer button mirrors each
        // switch.
        runStop_->setEnabled(!on);
    });
    connect(slidersButton_, &QAction::toggled, sliders_, &QWidget::setVisible);
    connect(sliders_, &fcp::closed, this, [this] { slidersButton_->setChecked(false); });
    {
        // The observer and file hooks are engine state, so they are set under the lock; the
        // destructor clears them the same way.
        std::lock_guard lock(engine_.mutex);
        engine_.setObserver(bridge_);
        installFileHooks();
    }
    connect(desktop_, &Desktop::pageRequested, this, &fMain::NewDisplayLevel);
    connect(desktop_, &Desktop::desktopPressed, this, &fMain::onDesktopPressed);
    connect(bridge_, &EngineBridge::saveStateChangedLater, this, &fMain::onSaveStateChanged);
    connect(bridge_, &EngineBridge::messageLater, this, &fMain::showMessage);
    connect(bridge_, &EngineBridge::lampChangedLater, this, &fMain::onLamp);
    connect(bridge_, &EngineBridge::cpuUsageChangedLater, this,
            [this](int percent) { cpuBox_->setText(QString::number(percent)); });
    connect(bridge_, &EngineBridge::moduleMapChangedLater, moduleMap_, &fModMap::UpdateNewPage);
    connect(bridge_, &EngineBridge::snapshotRecalledLater, this, &fMain::ResetPatchList);
    connect(bridge_, &EngineBridge::midiDeviceErrorLater, options_, &ops::midiDeviceError);
    connect(bridge_, &EngineBridge::showMidiOptionsLater, options_, &ops::showMidiOptions);
    connect(bridge_, &EngineBridge::tempoChangedLater, this, [this](int) { showTempo(); });
    connect(bridge_, &EngineBridge::chainRequestedLater, this, &fMain::requestChain);
    connect(options_, &ops::pageChangeLocked, this, &fMain::setPageChangeLocked);
    connect(options_, &ops::tempoLimitChanged, this, [this](int, int) { showTempo(); });
    connect(options_, &ops::syncModeChanged, this, [this](int mode) {
        // A clock slave follows the received clock: its own tempo lamp is greyed.
        lamps_[static_cast<int>(Lamp::Tempo)]->setEnabled(mode != 2);
    });
    connect(options_, &ops::programChangeSnapshotsChanged, this, [this](bool on) { composerButton_->setEnabled(!on); });
    connect(options_, &ops::erasingSnapshots, composer_, &Composer::ComposerOffTempIf);
    connect(options_, &ops::snapshotsErased, this, [this] {
        ResetPatchList();
        composer_->ComposerOnIf();
    });
    connect(options_, &ops::backColorChosen, this, [this](const QColor& colour) {
        settings_.BackColor = colour;
        applyWindowSettings();
    });
    // Fires once per request: an empty ChainFile closes the program, otherwise that file is
    // opened.
    chainTimer_.setSingleShot(true);
    connect(&chainTimer_, &QTimer::timeout, this, [this] {
        if (ChainFile.isEmpty())
            close();
        else
            OpenFile(ChainFile);
    });
    // An application-wide filter, so eventFilter sees the save lamp's clicks and the key events of
    // each window; the destructor removes it first.
    qApp->installEventFilter(this);
    // The designed size, widened where a modern font needs more room for the whole toolbar strip.
    stripWidth_ = findChild<QToolBar*>()->sizeHint().width() + 8;
    // The width is the larger of the designed width (converted from twips) and the toolbar's hint
    // plus 8 pixels; the height is always the designed one.
    resize(std::max(kMainWidthTwips / kTwipsPerPixel, stripWidth_), kMainHeightTwips / kTwipsPerPixel);
    captionPrefix_ = QStringLiteral("%1 v%2.%3   ").arg(QString::fromLatin1(kProgramTitle)).arg(kVersionMajor).arg(kVersionMinor);
    setCaption();
}

fMain::~fMain() {
    // The filter goes first so no key reaches onKey during teardown. Then, under the lock, the
    // engine drops the observer, the file hooks and showRunStop, which all call back into this
    // window.
    qApp->removeEventFilter(this);
    std::lock_guard lock(engine_.mutex);
    engine_.setObserver(nullptr);
    engine_.fileHooks = {};
    engine_.state<userfunc::UserFunctions>().showRunStop = nullptr;
}

// Must run once, after construction and before show. Settings are read before anything uses them,
// and engine set-up happens in two locked blocks with the Options window loaded between them. The
// engine's SaveWarning is set last.
void fMain::MDIForm_Load(const QString& commandLine) {
    recentFiles_->GetMRUList();
    settings_ = ProgramSettings::read(store_, programFolder_);
    applyWindowSettings();
    CurrentDirectory = settings_.CurrentDir;
    composer_->setCustomPlayers(settings_.FilePlayers[1], settings_.FilePlayers[2]);
    // "-m" alone starts with every port on "None Selected"; anything else names a module file.
    const bool noSavedPorts = commandLine == QStringLiteral("-m");
    bool cpuMeterOn = false;
    {
        std::lock_guard lock(engine_.mutex);
        Utilities& u = engine_.utilities;
        // The meter's availability is stored once and used again below to show or hide the
        // toolbar's CPU box.
        u.CpuMeterOn = cpuMeterOn = CPUMeter::available();
        if (cpuMeterOn) engine_.clock.cpuMeter.StartCpuStats();
        engine_.timers.RanSeed = settings_.RanSeed;
        engine_.ranFunTable.InitFunctionTables();
        engine_.modLists.EdgePages = {0, 1, 2, 3};
    }
    // The hidden Options window owns the options, the device lists and the clock: its loading starts it.
    options_->Form_Load(settings_, noSavedPorts, LargeFonts);
    {
        std::lock_guard lock(engine_.mutex);
        Utilities& u = engine_.utilities;
        // registerUserFunctions expects the engine lock to be held, as this block provides.
        registerUserFunctions();
        engine_.midiIn.OpenMidiInputs();
        engine_.modLists.BuildSortedNameList();
        Snapshots::doPatchAuto(engine_);
        // Cleared after the automatic patch set-up, so start-up does not leave the patch marked
        // modified.
        u.SetModified(false);
        LoadDefaultTables(engine_);
        LoadDefaultTuningTable(engine_);
        LoadNameTables(u, engine_.folders.program);
        // The harmonic keys are read from wherever findDefault finds the file, but saveHSortKeys
        // always writes them to the user folder.
        LoadHSortFile(engine_.state<UpdateSeq>().HSort,
                      QString::fromStdString(engine_.folders.findDefault(kHSortFileName).string()));
        u.UserName = fieldName(AuthorName(u, !u.DataFolderWritable));
        // From here on the program's generator differs from run to run, whatever the seed setting.
        SeedRandomFromClock(engine_.rnd);
    }
    // The editor exists only from here on, which is why mnuFilemnuUCalc_Click, HideUCalc and
    // closeEvent test ucalc_ for null.
    ucalc_ = new userfunc::fUCalc(engine_, store_, this);
    ucalc_->Form_Load();
    new userfunc::fPixWindows(engine_, this);
    cpuBoxAction_->setVisible(cpuMeterOn);
    showTempo();
    ResetPatchList();
    // With the -m switch, isSwitch is true, so no message appears when -m is not a file.
    if (!commandLine.isEmpty()) openCommandLineFile(commandLine, noSavedPorts);
    // CurrentDirectory is the folder read from the settings, or the folder of a command-line file
    // that opened.
    SetCurrentDir(CurrentDirectory);
    // The composer starts off whatever loading did.
    composer_->ComposerOff();
    if (LargeFonts && !(settings_.SysFlags & SysFlag::NoFontMsg))
        QMessageBox::warning(this, QString::fromLatin1(kProgramTitle), kLargeFontWarning);
    // Only now does the Options window leave its start-up mode.
    options_->setStartingUp(false);
    std::lock_guard lock(engine_.mutex);
    // This lock is held until the function returns.
    engine_.utilities.SaveWarning = true;
}

// The library starts in its known state; RunStop's button state reaches the transport button after the tick.
void fMain::registerUserFunctions() {
    // The caller must hold the engine lock. The library reads its device entries from the Settings
    // group of the program's store.
    userfunc::UserFunctions& library = engine_.state<userfunc::UserFunctions>();
    library.RegisterFormulaLibrary();
    library.ReadComDevices(QtSettingsStore(store_, QStringLiteral("Settings")));
    userfunc::installFileNameDialog(engine_, this);
    library.showRunStop = [this](bool pressed) {
        // The blocker keeps the button from emitting toggled, so a state set by the library is not
        // sent back as a user press.
        const QSignalBlocker block(runStop_);
        runStop_->setChecked(pressed);
    };
}

// A user who typed a path hears why nothing opened; the patch stays empty. The message waits for the
// main window, as a damaged file's does.
void fMain::openCommandLineFile(const QString& path, bool isSwitch) {
    // A file opens and sets CurrentDirectory. Any other path gives "Not Found" if nothing is
    // there, or "Unable to Load" if it exists (a folder, say), except with the -m switch, which
    // stays silent.
    const QFileInfo info(path);
    if (info.isFile()) {
        OpenFile(path);
        CurrentDirectory = DirectoryOfPath(info.absoluteFilePath());
        return;
    }
    if (isSwitch) return;
    const QString why = info.exists() ? QStringLiteral("Unable to Load: ") : QStringLiteral("Not Found: ");
    // The text is captured by value because the message is shown after this function has returned.
    QMetaObject::invokeMethod(this, [this, text = why + path] { showMessage(text); }, Qt::QueuedConnection);
}

void fMain::applyWindowSettings() {
    // A stored position of 0,0 leaves the window where the system placed it; twips are divided
    // down to pixels.
    if (settings_.MainLeft != 0 || settings_.MainTop != 0)
        move(static_cast<int>(settings_.MainLeft / kTwipsPerPixel), static_cast<int>(settings_.MainTop / kTwipsPerPixel));
    // 2 is the value closeEvent stores for a maximised window.
    if (settings_.MainState == 2) setWindowState(windowState() | Qt::WindowMaximized);
    QPalette pal = desktop_->palette();
    // An invalid stored colour falls back to mid grey.
    pal.setColor(QPalette::Window, settings_.BackColor.isValid() ? settings_.BackColor : QColor(0x80, 0x80, 0x80));
    desktop_->setPalette(pal);
}

// ---- menus -------------------------------------------------------------------------------------

void fMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* fileNew = file->addAction(QStringLiteral("&New"), this, &fMain::mnuFileNew_Click);
    fileNew->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    file->addAction(QStringLiteral("&Open..."), this, &fMain::mnuFileOpen_Click)->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    file->addAction(QStringLiteral("&Save"), this, &fMain::mnuFileSave_Click);
    file->addAction(QStringLiteral("Save &As..."), this, &fMain::mnuFileSaveAs_Click);
    file->addSeparator();
    // MIDI-file import and bio sequences come with the file modules.
    file->addAction(QStringLiteral("Import &MIDI File..."), this, [this] { frmMIDIFileRead::showModal(this); });
    // The dialog starts at the file chosen last.
    file->addAction(QStringLiteral("&Bio Sequence..."), this, [this, chosen = QString()]() mutable {
        // The composer is switched off for the dialog, if it was on.
        composer_->ComposerOffTempIf();
        HideUCalc();
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Bio Sequencer File"), chosen,
                                                          QStringLiteral("Bio Sequence (*.bst)"));
        if (path.isEmpty()) return;
        chosen = path;
        bool loaded = false;
        {
            std::lock_guard lock(engine_.mutex);
            // The file loads under the lock, but the failure message waits until the lock is
            // released.
            loaded = LoadBioSequenceFile(engine_, path.toStdString());
        }
        if (!loaded) showMessage(QStringLiteral("Unable to Load: ") + path);
    });
    file->addAction(QStringLiteral("&Tuning Table..."), this, &fMain::mnuTuningTable_Click);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    mruItems_[0] = file->addSeparator();
    // Slot 0 is the separator above the list and slots 1 to 4 the file entries; each entry passes
    // its slot number to openRecentFile.
    for (int i = 1; i <= 4; ++i) {
        mruItems_[i] = file->addAction(QString());
        connect(mruItems_[i], &QAction::triggered, this, [this, i] { openRecentFile(i); });
    }
    // The list object is made after the actions it drives; MDIForm_Load fills it later through
    // GetMRUList.
    recentFiles_ = std::make_unique<CMRU>(store_, QStringLiteral("MRU Entries"));
    for (int i = 0; i <= 4; ++i) recentFiles_->setMenuItem(i, mruItems_[i]);

    modulesMenu_ = buildModulesMenu();
    menuBar()->addMenu(modulesMenu_);
    // The Options window and the user-function editor come with their own work.
    menuBar()->addAction(QStringLiteral("&Options"), this, [this] { options_->setVisible(!options_->isVisible()); });
    menuBar()->addAction(QStringLiteral("&UF-Prog"), this, &fMain::mnuFilemnuUCalc_Click);
    mapMenu_ = menuBar()->addAction(QStringLiteral("M&ap"));
    connect(mapMenu_, &QAction::triggered, this, [this] {
        if (moduleMap_->isVisible()) {
            moduleMap_->hide();
        } else {
            moduleMap_->UpdateNewPage();
            moduleMap_->show();
        }
    });
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Veltmark Help..."), this, &fMain::doMainHelp);
    help->addAction(QStringLiteral("&Visit Web Site..."), this, &fMain::doVisitWeb);
    help->addAction(QStringLiteral("&Check for Newer Release..."), this, [this] {
        // The release page's address is built from the home page plus the major and minor version
        // numbers.
        BrowserHelp::OpenHelpPage(this, QStringLiteral("%1version/Veltmark%2%3.htm")
                                            .arg(QString::fromLatin1(kHomePage))
                                            .arg(kVersionMajor)
                                            .arg(kVersionMinor));
    });
    help->addAction(QStringLiteral("&About Veltmark..."), this, [this] {
        // exec runs the About box modally; the dialog is destroyed when the lambda returns.
        frmAbout about(this);
        about.exec();
    });
}

QMenu* fMain::buildModulesMenu() {
    auto* menu = new QMenu(QStringLiteral("&Modules"), this);
    for (const MenuGroupLayout& group : veltmark::modulesMenu()) {
        if (group.separatorBefore) menu->addSeparator();
        QMenu* groupMenu = menu->addMenu(QString::fromUtf8(group.caption.data(), group.caption.size()));
        QMenu* target = groupMenu;
        for (int i = 0; i < static_cast<int>(group.entries.size()); ++i) {
            // The separator test comes before the submenu switch, so a separator at submenuStart
            // lands in the group menu above the submenu. With submenuStart 3 and five entries,
            // entries 0 to 2 go in the group menu and entries 3 and 4 in the submenu.
            if (i == group.separatorAt) target->addSeparator();
            if (i == group.submenuStart)
                target = groupMenu->addMenu(QString::fromUtf8(group.submenu.data(), group.submenu.size()));
            const TypeId id = group.entries[i];
            const TypeInfo& info = typeInfo(id);
            QAction* entry = target->addAction(QString::fromUtf8(info.caption.data(), info.caption.size()));
            // A type whose module is not built yet is listed, but cannot be chosen.
            entry->setEnabled(engine_.type(id) != nullptr);
            connect(entry, &QAction::triggered, this, [this, id] {
                std::lock_guard lock(engine_.mutex);
                // The type is looked up again under the lock when the entry is chosen, and nothing
                // happens if it is missing.
                if (ModuleTypeProcs* type = engine_.type(id)) type->Create();
            });
        }
    }
    return menu;
}

// ---- keys, lamps, messages ---------------------------------------------------------------------

bool fMain::eventFilter(QObject* watched, QEvent* event) {
    // A press on the save lamp is consumed here and never reaches the lamp.
    if (watched == saveLamp_ && event->type() == QEvent::MouseButtonPress) {
        iLedSave_Click();
        return true;
    }
    // The keyboard sources see every key pressed in any window of the program.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        // Only key events addressed to a top-level window reach onKey; the event is not consumed,
        // so the window still handles it.
        auto* key = static_cast<QKeyEvent*>(event);
        onKey(designKeyCode(key->key(), key->modifiers()), designShiftState(key->modifiers()),
              event->type() == QEvent::KeyPress);
    }
    return QMainWindow::eventFilter(watched, event);
}

void fMain::onKey(int keyCode, int shift, bool down) {
    // page stays -1 unless an F-key page change applies; the switch happens after the lock is
    // released.
    int page = -1;
    {
        std::lock_guard lock(engine_.mutex);
        auto& bus = engine_.modLists.ValueBus;
        if (!down) {
            // Any key release clears the down count, whichever key it was.
            bus[Source::KeyDown] = 0;
            return;
        }
        // Codes above 127 lose their top bit: the comma's 188 is stored as 188 & 127 = 60.
        bus[Source::KeyChar] = static_cast<std::uint8_t>(keyCode & 127);
        bus[Source::KeyCtrl] = static_cast<std::uint8_t>(shift & 127);
        // Each press adds one, capped at 127, until a release resets it.
        bus[Source::KeyDown] = static_cast<std::uint8_t>(std::min(bus[Source::KeyDown] + 1, 127));
        const bool keybdPages = engine_.timers.SysFlags & SysFlag::KeybdPages;
        // F1 to F12 (codes 112 to 123) select pages 0 to 11; F3, for example, gives 114 - 112 = 2.
        // This happens only with the keyboard-pages flag on and page change not locked.
        if (!pageChangeLocked_ && keybdPages && keyCode >= 112 && keyCode <= 123) page = keyCode - 112;
    }
    if (page >= 0) NewDisplayLevel(page);
}

void fMain::mnuFilemnuUCalc_Click() {
    if (!ucalc_) return;
    ucalc_->setVisible(!ucalc_->isVisible());
}

void fMain::HideUCalc() {
    if (ucalc_ && ucalc_->isVisible()) ucalc_->hide();
}

void fMain::doMainHelp() { BrowserHelp::OpenHelpPage(this, programFolder_ + QStringLiteral("/help/index.htm")); }

void fMain::doVisitWeb() { BrowserHelp::OpenHelpPage(this, QString::fromLatin1(kHomePage)); }

void fMain::showMessage(const QString& text) { QMessageBox::information(this, QString::fromLatin1(kProgramTitle), text); }

// ---- closing -----------------------------------------------------------------------------------

// The fill editor's harmonic keys, when they changed; like every file the program writes for itself, to
// the user's data folder.
void fMain::saveHSortKeys() {
    // Nothing is written unless the keys were marked changed; a failure to create the folder is
    // ignored, and SaveHSortFile then meets it.
    std::lock_guard lock(engine_.mutex);
    HSortTable& keys = engine_.state<UpdateSeq>().HSort;
    if (!keys.WantSaveHSort) return;
    std::error_code ignored;
    std::filesystem::create_directories(engine_.folders.user, ignored);
    SaveHSortFile(keys, QString::fromStdString((engine_.folders.user / kHSortFileName).string()));
}

void fMain::closeEvent(QCloseEvent* event) {
    // Output and inputs stop before the question, so nothing keeps sounding while the user decides; a
    // cancelled close starts them again.
    {
        std::lock_guard lock(engine_.mutex);
        engine_.midiOut.StopAllMIDI();
        engine_.midiIn.CloseMidiInputs();
    }
    // Unsaved user functions are offered for saving too; Cancel keeps the program running.
    if (!CheckSaveChanges(true) || (ucalc_ && !ucalc_->offerSave(true))) {
        // Cancelling restarts the output and inputs stopped above and ignores the close.
        std::lock_guard lock(engine_.mutex);
        engine_.midiOut.StartAllMIDI();
        engine_.midiIn.OpenMidiInputs();
        event->ignore();
        return;
    }
    {
        std::lock_guard lock(engine_.mutex);
        // From here the close goes through: the timers stop and Closing is set before the windows
        // unload and the files close.
        engine_.clock.ShutdownStopTimers();
        engine_.modLists.Closing = true;
        engine_.state<userfunc::UserFunctions>().CloseFormulaFiles();
        engine_.state<userfunc::PixFrames>().UnloadPixFrames();
    }
    moduleMap_->hide();
    // A second running copy skips the editor's unload, the Options unload and the settings write
    // below.
    if (ucalc_ && !PrevInstanceFlag) ucalc_->Form_Unload();
    saveHSortKeys();
    // Saves the port choices and lets queued output leave.
    if (!PrevInstanceFlag) options_->Form_Unload();
    // The options and players are still gathered into settings_, even when they are not written.
    options_->storeOptions(settings_);
    for (int i = 1; i <= 2; ++i) settings_.FilePlayers[i] = composer_->customPlayer(i);
    settings_.CurrentDir = CurrentDirectory;
    {
        std::lock_guard lock(engine_.mutex);
        IPLinkInstance::CloseLinkMemory(engine_);
    }
    // A minimised window keeps the position and state read at start-up, and the minimised flag is
    // passed on to write.
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (!minimised) {
        settings_.MainLeft = x() * kTwipsPerPixel;
        settings_.MainTop = y() * kTwipsPerPixel;
        // Matches the check in applyWindowSettings, which maximises again on the next start.
        settings_.MainState = isMaximized() ? 2 : 0;
    }
    if (!PrevInstanceFlag) settings_.write(store_, minimised);
    event->accept();
}

}  // namespace veltmark
