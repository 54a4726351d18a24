// The main window's file commands. Every module file is opened through OpenFile.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <algorithm>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Snapshots.h"
#include "engine/SystemSources.h"
#include "files/AuthorNames.h"
#include "files/AuxFiles.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "gui/Desktop.h"
#include "gui/fModMap.h"
#include "gui/ops.h"
#include "shell/Composer.h"
#include "shell/fcp.h"
#include "platform/Paths.h"
#include "shell/CMRU.h"
#include "shell/Version.h"
#include "shell/fMain.h"
#include "userfunc/editor/fUCalc.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark {

namespace {

const QString kModuleFilter = QStringLiteral("Veltmark Modules (*.vmp)");
const QString kUnnamed = QStringLiteral("Unnamed.vmp");

// Stops the clock and MIDI input for the life of a file command, when they run, and starts them again;
// a command inside another one (Open, then OpenFile) leaves them to the outer one.
class ClockPause {
public:
    explicit ClockPause(Engine& engine) : engine_(engine) {
        std::lock_guard lock(engine_.mutex);
        paused_ = engine_.clock.started();
        if (paused_) engine_.clock.StopTimersMIDI();
    }
    ~ClockPause() {
        if (!paused_) return;
        std::lock_guard lock(engine_.mutex);
        engine_.clock.StartTimersMIDI();
    }
    ClockPause(const ClockPause&) = delete;
    ClockPause& operator=(const ClockPause&) = delete;

private:
    Engine& engine_;
    bool paused_ = false;
};

struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

QString fileName(Engine& engine) {
    std::lock_guard lock(engine.mutex);
    return QString::fromStdString(engine.utilities.PatchFileName);
}

// A dropped file counts only when it is a module file: its path ends in ".vmp", in any letter case.
bool isModuleFilePath(const QString& path) {
    return path.size() > 4 && path.endsWith(QStringLiteral(".vmp"), Qt::CaseInsensitive);
}

}  // namespace

// Hooks of the module-file reader and writer. Engine lock held; they touch no widget.
void fMain::installFileHooks() {
    engine_.fileHooks.gatherSettings = [this] {
        engine_.settings.MainWidth = width() * kTwipsPerPixel;
        engine_.settings.MainHeight = height() * kTwipsPerPixel;
    };
    // The loaded tempo reaches the clock at once; the window shows it when the load is done.
    engine_.fileHooks.applySettings = [this] {
        engine_.clock.UpdateTimerTick();
        options_->patchSettingsApplied();
    };
}

void fMain::setCaption() {
    QString text = captionPrefix_;
    {
        std::lock_guard lock(engine_.mutex);
        const Utilities& u = engine_.utilities;
        if (!u.PatchFileName.empty())
            text += QString::fromStdString(u.PatchFileName) + QStringLiteral("  ") +
                    QString::fromStdString(TitleAuthorSuffix(engine_.utilities));
        else
            text += QString::fromLatin1(kCopyrightLine);
    }
    setWindowTitle(text.trimmed());
}

void fMain::OpenFile(const QString& fname) {
    if (fname.isEmpty() || !QFileInfo(fname).isFile()) return;
    // The patch's functions, or the default coming back, would replace unsaved ones: offered first.
    if (ucalc_ && ucalc_->patchReplacesFunctions(fname)) ucalc_->offerSave(false);
    composer_->ComposerOffTempIf();
    bool running = false;
    int page = 0;
    std::int32_t width = 0, height = 0;
    {
        const BusyCursor busy;
        const ClockPause pause(engine_);
        std::lock_guard lock(engine_.mutex);
        engine_.utilities.PatchFileName = fname.toStdString();
        userfunc::UserFunctions& library = engine_.state<userfunc::UserFunctions>();
        // Back as it was afterwards, so the editor's "Stop UF Modules" still holds.
        const bool ufRunning = library.UFRunning;
        library.UFRunning = false;
        LoadPatchSideFiles(engine_, engine_.utilities.PatchFileName);
        LoadPatch(engine_);
        library.UFRunning = ufRunning;
        running = engine_.modLists.ValueBus[Source::Run] != 0;
        page = engine_.modLists.CurrentPage;
        width = engine_.settings.MainWidth;
        height = engine_.settings.MainHeight;
    }
    if (width > 0 && height > 0 && !isMaximized())
        resize(std::max(width / kTwipsPerPixel, stripWidth_), height / kTwipsPerPixel);
    showTempo();
    ResetPatchList();
    NewDisplayButton(page);
    {
        const QSignalBlocker block(runStop_);
        runStop_->setChecked(running);
    }
    setCaption();
    sliders_->LoadFromPatch();
    composer_->ComposerOnIf();
    moduleMap_->UpdateNewPage();
}

void fMain::mnuFileNew_Click() {
    composer_->ComposerOff();
    if (!CheckSaveChanges(true)) return;
    if (ucalc_) ucalc_->offerSave(false);  // a new patch brings the default functions back
    {
        const ClockPause pause(engine_);
        std::lock_guard lock(engine_.mutex);
        engine_.modLists.ClearPatch();
        engine_.modLists.ResetInputsAll();
        LoadPatchSideFiles(engine_, {});
        Utilities& u = engine_.utilities;
        u.PatchFileName.clear();
        u.LastModifier.clear();
        u.PatchAuthor.clear();
        Snapshots::doPatchAuto(engine_);
        u.SetModified(false);
    }
    // A new patch carries no locks.
    options_->clearPageLocks();
    ResetPatchList();
    sliders_->LoadFromPatch();
    setCaption();
    moduleMap_->UpdateNewPage();
}

void fMain::mnuFileOpen_Click() {
    composer_->ComposerOffTempIf();
    const ClockPause pause(engine_);
    if (!CheckSaveChanges(true)) return;
    const QString current = fileName(engine_);
    if (QFileInfo(current).isFile()) CurrentDirectory = DirectoryOfPath(QFileInfo(current).absoluteFilePath());
    SetCurrentDir(CurrentDirectory);
    HideUCalc();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Module File"),
                                                      current.isEmpty() ? CurrentDirectory : current, kModuleFilter);
    if (path.isEmpty()) return;
    recentFiles_->SetMRUList(path, {});
    CurrentDirectory = DirectoryOfPath(path);
    SetCurrentDir(CurrentDirectory);
    OpenFile(path);
}

bool fMain::mnuFileSave_Click() {
    if (fileName(engine_).isEmpty()) return mnuFileSaveAs_Click();
    const BusyCursor busy;
    const ClockPause pause(engine_);
    const bool saved = savePatch();
    setCaption();
    return saved;
}

bool fMain::mnuFileSaveAs_Click() {
    const ClockPause pause(engine_);
    const QString current = fileName(engine_);
    if (QFileInfo(current).isFile()) CurrentDirectory = DirectoryOfPath(QFileInfo(current).absoluteFilePath());
    SetCurrentDir(CurrentDirectory);
    HideUCalc();
    // The name is used exactly as typed: no extension is added.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Module File"),
                                                      current.isEmpty() ? CurrentDirectory : current, kModuleFilter);
    if (path.isEmpty()) return false;
    const BusyCursor busy;
    recentFiles_->SetMRUList(path, {});
    {
        std::lock_guard lock(engine_.mutex);
        engine_.utilities.PatchFileName = path.toStdString();
    }
    CurrentDirectory = DirectoryOfPath(path);
    SetCurrentDir(CurrentDirectory);
    const bool saved = savePatch();
    setCaption();
    return saved;
}

bool fMain::savePatch() {
    bool saved = false;
    {
        std::lock_guard lock(engine_.mutex);
        saved = SavePatch(engine_);
    }
    ResetPatchList();
    return saved;
}

void fMain::mnuTuningTable_Click() {
    composer_->ComposerOffTempIf();
    static QString lastTuningFile;  // the dialog starts at the file chosen last
    HideUCalc();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Tuning Table"), lastTuningFile,
                                                      QStringLiteral("Tuning Table (*.pbt)"));
    if (path.isEmpty()) return;
    lastTuningFile = path;
    bool loaded = false;
    {
        std::lock_guard lock(engine_.mutex);
        loaded = LoadTuningTableFile(engine_, path.toStdString());
    }
    if (!loaded) showMessage(QStringLiteral("Unable to Load: ") + path);
}

void fMain::openRecentFile(int index) {
    const QList<CMRU::Entry> entries = recentFiles_->entries();
    if (index < 1 || index > entries.size()) return;
    const QString path = entries[index - 1].file;
    if (!QFileInfo(path).isFile()) {
        showMessage(QStringLiteral("Not Found: ") + path);
        return;
    }
    if (!CheckSaveChanges(true)) return;
    recentFiles_->SetMRUList(path, {});
    OpenFile(path);
}

void fMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void fMain::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    const QString path = urls.first().toLocalFile();
    if (!isModuleFilePath(path)) return;
    event->acceptProposedAction();
    if (!CheckSaveChanges(true)) return;
    OpenFile(path);
}

// A strobe that repeats before the one-shot fires only changes the file: restarting the countdown would
// put the change off for as long as the strobes keep coming.
void fMain::requestChain(const QString& file) {
    ChainFile = file;
    if (!chainTimer_.isActive()) chainTimer_.start(100);
}

bool fMain::CheckSaveChanges(bool askWithCancel) {
    QString name;
    {
        std::lock_guard lock(engine_.mutex);
        if (!engine_.utilities.PatchChanged) return true;
        name = QString::fromStdString(engine_.utilities.PatchFileName);
    }
    // An unnamed patch is only called so in the question; saving it goes through Save As.
    if (name.isEmpty()) name = kUnnamed;
    const auto buttons = askWithCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                       : QMessageBox::Yes | QMessageBox::No;
    const auto answer = QMessageBox::question(this, QString::fromLatin1(kProgramTitle),
                                              name + QStringLiteral(" has been changed.  Save it now?"), buttons);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::No) return true;
    // A save that was cancelled or failed keeps the program where it was: nothing is lost unasked.
    return mnuFileSaveAs_Click();
}

}  // namespace veltmark
