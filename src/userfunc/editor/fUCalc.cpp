/*
 * The user-function editor window. It shows the store's slot, sub-function and variable lists,
 * turns buttons and menu commands into store calls, and puts the store's error line and test
 * captions on screen. The store is engine state reached by reference; the window reads and writes
 * it with engine_.mutex held, and runs its file dialogs and message boxes with the lock released.
 * Store calls leave their outcome in the store, and the window follows them with showLists and
 * showStoreError to copy the lists and any new message out. Form_Load and Form_Unload move fonts,
 * options and layout between the window and the settings.
 */
#include "userfunc/editor/fUCalc.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QGridLayout>
#include <functional>
#include <map>
#include <mutex>

#include "engine/Engine.h"
#include "files/AuxFiles.h"
#include "gui/BrowserHelp.h"
#include "gui/Desktop.h"
#include "userfunc/editor/EditText.h"
#include "userfunc/editor/ReferenceMenus.h"
#include "userfunc/editor/UserFunctionStore.h"
#include "userfunc/editor/fUCalcImport.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/library/fTxShow.h"

namespace veltmark::userfunc {

namespace {

const QString kTitle = QStringLiteral("Veltmark - fUCalc (Form)");
const QString kFilter = QStringLiteral("User Functions (*.ufn)");
const QString kAskSave = QStringLiteral("Current setup was changed.  Save?");
const QString kDefaultFont = QStringLiteral("Lucida Console");
constexpr int kDefaultFontSize = 14;
// Offsets from the main window in twips, turned into pixels where they are used.
constexpr int kPlaceRightTwips = 210;
constexpr int kPlaceBelowTwips = 1200;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// Shows the wait cursor for the object's lifetime and restores it on every return path.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// The lock covers only the lookup; the reference stays in use after it, and each later access to
// the store locks again.
UserFunctionStore& lockedStore(Engine& engine) {
    std::lock_guard lock(engine.mutex);
    return engine.state<UserFunctionStore>();
}

QString boolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
// Settings keep booleans as the texts "True" and "False"; "True" in any case reads as on, and
// anything else reads as off.
bool readBool(QSettings& s, const QString& key, bool fallback) {
    return s.value(key, boolText(fallback)).toString().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

// The buttons of the frame, in their grid order: caption, tooltip, action.
struct ButtonDef {
    const char* caption;
    const char* tip;
    void (fUCalc::*action)();
};
// Eleven buttons, laid out six to a row by buildButtons, so the second row holds five.
constexpr ButtonDef kButtons[] = {
    {"Add Fn", "Update or Add  Fn to current slot", &fUCalc::bFuncPaste},
    {"Del Fn", "Erase curren Fnt slot", &fUCalc::bFuncErase},
    {"Open Fn", "Move down to open current slot", &fUCalc::bFuncInsert},
    {"Close Fn", "Delete Current Slot & move up", &fUCalc::bFuncDelete},
    {"Test Fn", "Test Fn in Text box;  highlight to test partial", &fUCalc::bTest},
    {"Clear", "Clear Text window, Name and Variable boxes", &fUCalc::bClear},
    {"Add Sub", "Add to Sub Functions", &fUCalc::bAddFn},
    {"Test Sub", "Test As Sub Function (compiles but does not run)", &fUCalc::TestSub},
    {"Del Sub", "Delete Highlighted Sub Function", &fUCalc::bDelFn},
    {"Add Var", "Add or Set a Variable", &fUCalc::bAddVar},
    {"Del Var", "Delete Variable", &fUCalc::bDelVar},
};

}  // namespace

fUCalc::fUCalc(Engine& engine, QSettings& settings, QWidget* mainWindow)
    : QMainWindow(mainWindow, Qt::Window), engine_(engine), settings_(settings), mainWindow_(mainWindow),
      store_(lockedStore(engine)) {
    setWindowTitle(kTitle);
    // Sizes are given in twips and turned into pixels, as Form_Load does with remembered sizes.
    resize(12000 / kTwipsPerPixel, 9000 / kTwipsPerPixel);

    tFunName = new QLineEdit;
    tFunName->setToolTip(QStringLiteral("Name of Function, Sub Function, or Variable"));
    tFuncVars = new QLineEdit;
    tFuncVars->setToolTip(QStringLiteral("Variable value or comma separated Sub Fn variable names"));
    tFunction = new QPlainTextEdit;
    tFunction->setLineWrapMode(QPlainTextEdit::NoWrap);
    lstModFuncs = new QListWidget;
    lstUserFuncs = new QListWidget;
    lstVars = new QListWidget;
    const auto headed = [](const QString& heading, QWidget* list) {
        auto* pane = new QWidget;
        auto* layout = new QVBoxLayout(pane);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        layout->addWidget(new QLabel(heading));
        layout->addWidget(list);
        return pane;
    };
    SSSplitter1 = new QSplitter(Qt::Vertical);
    SSSplitter1->addWidget(buildButtons());
    SSSplitter1->addWidget(tFunName);
    SSSplitter1->addWidget(tFuncVars);
    SSSplitter1->addWidget(tFunction);
    SSSplitter1->addWidget(headed(QStringLiteral("Functions"), lstModFuncs));
    SSSplitter1->addWidget(headed(QStringLiteral("Sub Functions"), lstUserFuncs));
    SSSplitter1->addWidget(headed(QStringLiteral("Variables"), lstVars));
    // The slot list gets the most room, the expression box the next; the one-line boxes keep their height.
    SSSplitter1->setSizes({60, 24, 24, 150, 250, 70, 70});
    // The button frame and the two one-line boxes take no extra room when the window grows.
    for (int pane = 0; pane < 3; ++pane) SSSplitter1->setStretchFactor(pane, 0);
    SSSplitter1->setStretchFactor(3, 2);
    SSSplitter1->setStretchFactor(4, 3);
    SSSplitter1->setStretchFactor(5, 1);
    SSSplitter1->setStretchFactor(6, 1);
    setCentralWidget(SSSplitter1);
    // Only a moved splitter marks the layout to be written in Form_Unload.
    connect(SSSplitter1, &QSplitter::splitterMoved, this, [this] { LayoutChanged = true; });

    // Selecting a row sets the store's current slot. showLists blocks this signal while it refills
    // the list, so clearing the list does not reset the slot to -1.
    connect(lstModFuncs, &QListWidget::currentRowChanged, this, [this](int row) {
        std::lock_guard lock(engine_.mutex);
        store_.CurrentSlot = row;
    });
    connect(lstModFuncs, &QListWidget::itemDoubleClicked, this, &fUCalc::editUserFunction);
    connect(lstVars, &QListWidget::itemClicked, this, &fUCalc::selectVariable);
    connect(lstUserFuncs, &QListWidget::itemClicked, this, &fUCalc::selectSubFunction);
    connect(lstUserFuncs, &QListWidget::itemDoubleClicked, this, &fUCalc::selectSubFunction);

    buildMenus();
    // The guard holds to the end of the constructor and covers both the hooks and listsReplaced.
    std::lock_guard lock(engine_.mutex);
    store_.installFileHooks();
    // Runs with the engine lock held, from a patch's load: the window looks again once the load is done.
    store_.listsReplaced = [this] {
        // The hook runs inside a patch load with the lock held. Queuing runs showLists and
        // showStoreError, which take the lock themselves, from the window's event loop once the
        // load has returned.
        QMetaObject::invokeMethod(this, [this] {
            showLists();
            showStoreError();
        }, Qt::QueuedConnection);
    };
}

fUCalc::~fUCalc() {
    std::lock_guard lock(engine_.mutex);
    // With the window gone, the store must not queue work for it; the engine's hooks into the
    // store are cleared along with it.
    store_.listsReplaced = nullptr;
    engine_.fileHooks.LoadUserFunctions = nullptr;
    engine_.fileHooks.LoadDefaultUserFunctions = nullptr;
}

QWidget* fUCalc::buildButtons() {
    auto* frame = new QWidget;
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    int i = 0;
    for (const ButtonDef& def : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(def.caption));
        button->setToolTip(QString::fromLatin1(def.tip));
        button->setFocusPolicy(Qt::NoFocus);  // the boxes keep their selection while a button runs
        connect(button, &QPushButton::clicked, this, def.action);
        // Index i goes to row i / 6 and column i % 6, so the seventh button (index 6) starts row
        // 1.
        grid->addWidget(button, i / 6, i % 6);
        ++i;
    }
    return frame;
}

void fUCalc::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"), this, &fUCalc::mnuFileNew);
    file->addAction(QStringLiteral("&Open"), this, &fUCalc::mnuFileOpen);
    file->addAction(QStringLiteral("&Save"), this, &fUCalc::mnuFileSave);
    file->addAction(QStringLiteral("Save &As..."), this, &fUCalc::mnuFileSaveAs);
    file->addSeparator();
    file->addAction(QStringLiteral("Load Default"), this, &fUCalc::mnuLoadDefault);
    file->addAction(QStringLiteral("Save Default"), this, &fUCalc::mnuSaveDefault);
    file->addSeparator();
    file->addAction(QStringLiteral("Import"), this, &fUCalc::mnuImport);
    file->addSeparator();
    file->addAction(QStringLiteral("Reset"), this, &fUCalc::mnuReset);
    file->addSeparator();
    // Exit only hides the window, as closing does.
    file->addAction(QStringLiteral("Exit"), this, &QWidget::hide);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("Edit User Function"), this, &fUCalc::editUserFunction);
    edit->addAction(QStringLiteral("Update/Add Function"), this, &fUCalc::bFuncPaste);
    edit->addAction(QStringLiteral("Delete/Erase Fn Slot"), this, &fUCalc::bFuncErase);
    edit->addAction(QStringLiteral("Open Function  Slot"), this, &fUCalc::bFuncInsert);
    edit->addAction(QStringLiteral("Close Function Slot"), this, &fUCalc::bFuncDelete);
    edit->addSeparator();
    edit->addAction(QStringLiteral("Add Sub Function"), this, &fUCalc::bAddFn);
    edit->addAction(QStringLiteral("Delete Sub Function"), this, &fUCalc::bDelFn);
    edit->addSeparator();
    edit->addAction(QStringLiteral("Add Named Variable"), this, &fUCalc::bAddVar);
    edit->addAction(QStringLiteral("Delete Named Variable"), this, &fUCalc::bDelVar);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    const auto check = [view](const QString& caption, bool on) {
        QAction* action = view->addAction(caption);
        action->setCheckable(true);
        action->setChecked(on);
        return action;
    };
    mnuAlwaysOnTop = check(QStringLiteral("Always On Top"), false);
    // Changing a window flag hides a shown window, so the window is shown again when it was
    // visible.
    connect(mnuAlwaysOnTop, &QAction::toggled, this, [this](bool on) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown) show();
    });
    mnuAskOverwrite = check(QStringLiteral("Ask Before Overwrite"), true);
    connect(mnuAskOverwrite, &QAction::toggled, this, [this](bool on) { AskBeforeOverwrite = on; });
    mnuInsertPrototype = check(QStringLiteral("Insert Prototype"), true);
    mnuRememberLayout = check(QStringLiteral("Remember Layout"), false);
    view->addSeparator();
    mnuStopUF = check(QStringLiteral("Stop UF Modules"), false);
    connect(mnuStopUF, &QAction::toggled, this, [this](bool on) {
        std::lock_guard lock(engine_.mutex);
        // The menu item is checked to stop the modules, so the running flag is its inverse.
        engine_.state<UserFunctions>().UFRunning = !on;
    });
    view->addSeparator();
    view->addAction(QStringLiteral("Select Edit Box Font"), this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, tFunction->font(), this, QString(),
                                                QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts |
                                                    QFontDialog::NonScalableFonts);
        if (ok) tFunction->setFont(font);
    });
    view->addAction(QStringLiteral("Show Text Arrays"), this, [this] {
        bool anyText = false;
        {
            std::lock_guard lock(engine_.mutex);
            // The text sets are looked at only under the lock; the dialog opens after the lock is
            // released.
            for (const TextSet& set : engine_.state<UserFunctions>().texts.Sets) anyText |= set.LineCount() > 0;
        }
        if (anyText) {
            fTxShow window(engine_, this);
            window.exec();
        } else {
            QMessageBox::information(this, kTitle, QStringLiteral("No Text Defined."));
        }
        FocusEditBox();
    });

    mnuFunctions = menuBar()->addMenu(QStringLiteral("&Functions"));
    buildReferenceMenu();
    menuBar()->addAction(QStringLiteral("&Help"), this, [this] {
        BrowserHelp::OpenHelpPage(this, QString::fromStdString(engine_.folders.program.string()) +
                                            QStringLiteral("/help/alldocs/ufhelp.htm"));
    });
    // This menu-bar action serves as the error line and stays hidden while there is no message.
    mnuErrorMsg = menuBar()->addAction(QStringLiteral("Error:"));
    mnuErrorMsg->setVisible(false);
}

void fUCalc::buildReferenceMenu() {
    std::map<QString, QMenu*> menus;
    for (const ReferenceGroup& group : referenceGroups()) {
        QMenu* parent = mnuFunctions;
        QString path;
        for (const QString& part : QString::fromUtf8(group.path.data(), static_cast<qsizetype>(group.path.size()))
                                       .split(QLatin1Char('|'))) {
            // The key is the path so far with a "|" before each part, so "A|B" gives "|A" and then
            // "|A|B"; groups that share a prefix share those submenus.
            path += QLatin1Char('|') + part;
            QMenu*& menu = menus[path];
            if (!menu) menu = parent->addMenu(part);
            parent = menu;
        }
        // The graphics submenu, made by this or an earlier group, is hidden when the graphics
        // extension is missing.
        if (group.path == kGraphicsMenu || group.path.starts_with(std::string(kGraphicsMenu) + "|"))
            menus[QLatin1Char('|') + QString::fromLatin1(kGraphicsMenu.data(), kGraphicsMenu.size())]
                ->menuAction()->setVisible(!GraphicsExtMissing);
        for (const char* caption : group.items) {
            // A "-" caption stands for a separator.
            if (std::string_view(caption) == "-") {
                parent->addSeparator();
                continue;
            }
            QAction* item = parent->addAction(QString::fromUtf8(caption));
            // Only groups with answers act when clicked, by placing the item's prototype; the
            // other groups only list their items.
            if (group.answers)
                connect(item, &QAction::triggered, this, [this, caption] {
                    const std::string_view prototype = PrototypeOf(caption);
                    PlacePrototype(QString::fromUtf8(prototype.data(), static_cast<qsizetype>(prototype.size())));
                });
        }
    }
}

// ---- loading and settings ------------------------------------------------------------------------------

bool fUCalc::sharedLocation() const {
    std::lock_guard lock(engine_.mutex);
    // A data folder that cannot be written counts as shared.
    return !engine_.utilities.DataFolderWritable;
}

// A shared location never remembers the layout, whatever the menu says.
bool fUCalc::rememberLayout() const { return !sharedLocation() && mnuRememberLayout->isChecked(); }

QString fUCalc::layoutFile() const { return fromStd((engine_.folders.user / "ufp.bin").string()); }

void fUCalc::Form_Load() {
    // The window opens at a fixed offset from the main window; a remembered position below
    // overrides it.
    if (mainWindow_)
        move(mainWindow_->pos() + QPoint(kPlaceRightTwips / kTwipsPerPixel, kPlaceBelowTwips / kTwipsPerPixel));
    {
        std::lock_guard lock(engine_.mutex);
        // Opening the editor sets the user-function modules running.
        engine_.state<UserFunctions>().UFRunning = true;
    }
    AskBeforeOverwrite = true;

    settings_.beginGroup(QStringLiteral("UFFonts"));
    // The designed font where the system has it, else the system's own fixed-pitch font.
    QString family = kDefaultFont;
    // Falls back to the system's fixed-pitch font when the default family is not installed.
    if (!QFontDatabase::families().contains(family))
        family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QFont font(settings_.value(QStringLiteral("FontName"), family).toString());
    font.setBold(readBool(settings_, QStringLiteral("FontBold"), false));
    font.setItalic(readBool(settings_, QStringLiteral("FontItalic"), false));
    font.setPointSize(settings_.value(QStringLiteral("FontSize"), kDefaultFontSize).toInt());
    settings_.endGroup();
    tFunction->setFont(font);

    settings_.beginGroup(QStringLiteral("UFSetup"));
    mnuInsertPrototype->setChecked(readBool(settings_, QStringLiteral("InsertPrototype"), true));
    // In a shared location the option is forced off and greyed out.
    if (sharedLocation()) {
        mnuRememberLayout->setChecked(false);
        mnuRememberLayout->setEnabled(false);
    } else {
        mnuRememberLayout->setChecked(readBool(settings_, QStringLiteral("RememberLayout"), false));
    }
    if (rememberLayout()) {
        // Stored sizes and positions are in twips and are divided down to pixels.
        const auto twips = [this](const char* key, int fallback) {
            return settings_.value(QLatin1String(key), fallback).toInt() / kTwipsPerPixel;
        };
        resize(twips("UFWidth", 12000), twips("UFHeight", 9000));
        move(twips("UFLeft", 0), twips("UFTop", 0));
        QFile layout(layoutFile());
        // The splitter state comes from ufp.bin in the user's folder when that file can be read.
        if (layout.open(QIODevice::ReadOnly)) SSSplitter1->restoreState(layout.readAll());
    }
    settings_.endGroup();

    {
        std::lock_guard lock(engine_.mutex);
        // With no file yet, the default is loaded into cleared lists, and the save name becomes
        // the default's path when one was found and stays empty when none was.
        if (store_.UserFunctionFile.empty()) {
            store_.lists.clear();
            store_.LoadDefaultUserFunctions();
            store_.SaveName = store_.UserFunctionFile;
        } else {
            store_.SaveName = store_.UserFunctionFile;
            // Otherwise the file is read again from disk; if it can no longer be read, the lists
            // stay as they were.
            store_.LoadUserFunctions(store_.UserFunctionFile);
        }
    }
    showLists();
    showStoreError();
}

void fUCalc::Form_Unload() {
    const QFont font = tFunction->font();
    settings_.beginGroup(QStringLiteral("UFFonts"));
    settings_.setValue(QStringLiteral("FontBold"), boolText(font.bold()));
    settings_.setValue(QStringLiteral("FontItalic"), boolText(font.italic()));
    settings_.setValue(QStringLiteral("FontName"), font.family());
    settings_.setValue(QStringLiteral("FontSize"), QString::number(font.pointSize()));
    settings_.endGroup();
    settings_.beginGroup(QStringLiteral("UFSetup"));
    settings_.setValue(QStringLiteral("InsertPrototype"), boolText(mnuInsertPrototype->isChecked()));
    settings_.setValue(QStringLiteral("RememberLayout"), boolText(mnuRememberLayout->isChecked()));
    // Remembering is checked again because a shared location turns it off even when the menu item
    // is checked.
    if (rememberLayout()) {
        if (LayoutChanged) {
            std::error_code ignored;
            std::filesystem::create_directories(engine_.folders.user, ignored);
            QFile layout(layoutFile());
            if (layout.open(QIODevice::WriteOnly)) layout.write(SSSplitter1->saveState());
            LayoutChanged = false;
        }
        // The position is not saved while the window is minimized; values go back to twips.
        if (!(windowState() & Qt::WindowMinimized)) {
            settings_.setValue(QStringLiteral("UFLeft"), QString::number(x() * kTwipsPerPixel));
            settings_.setValue(QStringLiteral("UFTop"), QString::number(y() * kTwipsPerPixel));
            settings_.setValue(QStringLiteral("UFWidth"), QString::number(width() * kTwipsPerPixel));
            settings_.setValue(QStringLiteral("UFHeight"), QString::number(height() * kTwipsPerPixel));
        }
    }
    settings_.endGroup();
}

void fUCalc::closeEvent(QCloseEvent* event) {
    // Closing only hides the window, so it keeps its state and the store's hooks while hidden.
    event->ignore();
    hide();
}

// ---- shared pieces -------------------------------------------------------------------------------------

void fUCalc::showLists() {
    std::lock_guard lock(engine_.mutex);
    // Without the blocker, clear would report row -1 and reset the store's current slot.
    const QSignalBlocker blockSlots(lstModFuncs);
    lstModFuncs->clear();
    for (const std::string& text : store_.lists.slotTexts) lstModFuncs->addItem(fromStd(text));
    // A current slot of -1 leaves no row selected.
    lstModFuncs->setCurrentRow(store_.CurrentSlot);
    const auto fill = [](QListWidget* list, const std::vector<std::string>& items) {
        // The variable and sub-function lists keep their selected row when it still exists after
        // the refill.
        const int row = list->currentRow();
        list->clear();
        for (const std::string& text : items) list->addItem(fromStd(text));
        if (row >= 0 && row < list->count()) list->setCurrentRow(row);
    };
    fill(lstUserFuncs, store_.lists.subs);
    fill(lstVars, store_.lists.vars);
}

void fUCalc::showStoreError() {
    QString message;
    {
        std::lock_guard lock(engine_.mutex);
        // Only a message set since the last one shown is put up; clearing also bumps the serial,
        // so a clear hides the line.
        if (store_.ErrorSerial == shownErrorSerial_) return;
        shownErrorSerial_ = store_.ErrorSerial;
        message = fromStd(store_.ErrorLine);
    }
    // The message is shown outside the lock, since ShowUFError beeps and changes the menu.
    ShowUFError(message);
}

void fUCalc::ShowUFError(const QString& message) {
    // An empty message hides the error line without a beep.
    if (message.isEmpty()) {
        mnuErrorMsg->setText(QStringLiteral("Error:"));
        mnuErrorMsg->setVisible(false);
        return;
    }
    QApplication::beep();
    mnuErrorMsg->setText(QStringLiteral("    Error: ") + message);
    mnuErrorMsg->setVisible(true);
}

void fUCalc::FocusEditBox() { tFunction->setFocus(); }

void fUCalc::PlacePrototype(const QString& text) {
    // With prototype insertion off, the prototype goes to the clipboard in place of the edit box.
    if (!mnuInsertPrototype->isChecked()) {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(text);
        return;
    }
    QTextCursor cursor = tFunction->textCursor();
    cursor.insertText(text);  // replaces a selection; the caret ends after the text
    tFunction->setTextCursor(cursor);
}

int fUCalc::selectedSlot() const {
    std::lock_guard lock(engine_.mutex);
    return store_.CurrentSlot;
}

bool fUCalc::confirm(const QString& question) {
    return QMessageBox::question(this, kTitle, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString fUCalc::saveName() const {
    std::lock_guard lock(engine_.mutex);
    return fromStd(store_.SaveName);
}

bool fUCalc::offerSave(bool withCancel) {
    {
        std::lock_guard lock(engine_.mutex);
        // With nothing changed there is nothing to ask, and the caller goes on.
        if (!store_.Changed) return true;
    }
    const auto buttons = withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                    : QMessageBox::Yes | QMessageBox::No;
    const auto answer = QMessageBox::question(this, kTitle, kAskSave, buttons);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::No) return true;
    // Yes saves; a failed save, or a Save As whose dialog was closed, returns false and stops the
    // caller as Cancel does.
    return mnuFileSave();
}

bool fUCalc::patchReplacesFunctions(const QString& patchPath) const {
    // The patch's side file is its base path with ".ufn" added; either that file or the tables'
    // FunctionsFromPatch flag counts.
    std::filesystem::path side = sideFileBase(patchPath.toStdString());
    side += ".ufn";
    std::error_code ec;
    std::lock_guard lock(engine_.mutex);
    return std::filesystem::is_regular_file(side, ec) || engine_.tables.FunctionsFromPatch;
}

// ---- File menu -----------------------------------------------------------------------------------------

void fUCalc::LoadUserFunctions(const QString& path) {
    {
        std::lock_guard lock(engine_.mutex);
        // A failed read leaves the lists and shows its message through showStoreError.
        store_.LoadUserFunctions(path.toStdString());
    }
    showLists();
    showStoreError();
}

void fUCalc::LoadDefaultUserFunctions() {
    {
        std::lock_guard lock(engine_.mutex);
        store_.LoadDefaultUserFunctions();
    }
    showLists();
    showStoreError();
}

void fUCalc::mnuFileNew() {
    // A cancelled or failed save stops here: nothing unsaved is dropped unasked.
    if (!offerSave(true)) return;
    // The boxes and the error line are cleared as well as the lists.
    bClear();
    {
        std::lock_guard lock(engine_.mutex);
        store_.NewLists();
        // Without a save name, the first Save asks where to write.
        store_.SaveName.clear();
    }
    showLists();
}

void fUCalc::mnuFileOpen() {
    if (!offerSave(true)) return;
    // The dialog starts at the current save name and runs with the lock released.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open User Function File"), saveName(), kFilter);
    if (path.isEmpty()) return;
    {
        std::lock_guard lock(engine_.mutex);
        // The save name is set before the load, so it names the chosen file even when the read
        // fails.
        store_.SaveName = path.toStdString();
    }
    LoadUserFunctions(path);
    FocusEditBox();
}

bool fUCalc::mnuFileSave() {
    const QString name = saveName();
    // With no save name, Save works as Save As.
    if (name.isEmpty()) return mnuFileSaveAs();
    bool saved = false;
    {
        std::lock_guard lock(engine_.mutex);
        saved = store_.SaveUserFunctionFile(name.toStdString());
    }
    // The title shows the saved path only on success.
    if (saved) setWindowTitle(QStringLiteral("Saved: ") + name);
    showStoreError();
    return saved;
}

bool fUCalc::mnuFileSaveAs() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save User Function File"), saveName(), kFilter);
    if (path.isEmpty()) return false;
    bool saved = false;
    {
        std::lock_guard lock(engine_.mutex);
        // The save name is set before the write, so it stays even when the write fails.
        store_.SaveName = path.toStdString();
        saved = store_.SaveUserFunctionFile(path.toStdString());
    }
    showStoreError();
    return saved;
}

void fUCalc::mnuLoadDefault() {
    if (!offerSave(true)) return;
    bool loaded = false;
    {
        std::lock_guard lock(engine_.mutex);
        loaded = store_.LoadDefaultUserFunctions();
        // After the default loads, the save name is empty, so Save asks for a name before writing.
        if (loaded) store_.SaveName.clear();
    }
    showLists();
    showStoreError();
    FocusEditBox();
}

void fUCalc::mnuSaveDefault() {
    {
        std::lock_guard lock(engine_.mutex);
        store_.SaveDefault();
        // The save name is cleared whether the default was written or not.
        store_.SaveName.clear();
    }
    showStoreError();
}

void fUCalc::mnuImport() {
    bool ran = false;
    {
        std::lock_guard lock(engine_.mutex);
        // The clock stays stopped for the whole modal import, while the lock is released so the
        // dialog can use the store.
        ran = engine_.clock.started();
        if (ran) engine_.clock.StopTimersMIDI();
    }
    fUCalcImport dialog(engine_, this);
    dialog.exec();
    {
        std::lock_guard lock(engine_.mutex);
        // The imported lists are defined in the parser and marked changed, even when the dialog
        // imported nothing.
        store_.RebuildUserFunctions();
        store_.Changed = true;
        if (ran) engine_.clock.StartTimersMIDI();
    }
    showLists();
    showStoreError();
}

void fUCalc::mnuReset() {
    {
        std::lock_guard lock(engine_.mutex);
        // Reset defines every used slot again from its stored text, so a slot that a test
        // installed without storing goes back to its stored expression.
        store_.RebuildUserFunctions();
    }
    showStoreError();
    FocusEditBox();
}

// ---- editing -------------------------------------------------------------------------------------------

void fUCalc::runTest(bool forUpdate) {
    const BusyCursor busy;
    FocusEditBox();
    std::string caption;
    {
        std::lock_guard lock(engine_.mutex);
        // A test made for Add Fn parses without installing; updateSlot installs the result
        // afterwards.
        store_.testExpression(tFunction->toPlainText().toStdString(), !forUpdate, caption);
    }
    setWindowTitle(fromStd(caption));
    showStoreError();
}

void fUCalc::bTest() {
    QTextCursor cursor = tFunction->textCursor();
    if (cursor.hasSelection()) {
        const BusyCursor busy;
        const int start = cursor.selectionStart(), end = cursor.selectionEnd();
        std::string caption;
        {
            std::lock_guard lock(engine_.mutex);
            // A selection spanning lines holds paragraph separators where the text has line breaks.
            const QString text = cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            // The highlighted part is evaluated as text and does not touch TestExpr or any slot.
            store_.testHighlighted(text.toStdString(), caption);
        }
        setWindowTitle(fromStd(caption));
        showStoreError();
        FocusEditBox();
        // The selection is put back over the same characters, from start to end.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        tFunction->setTextCursor(cursor);
        return;
    }
    // With no selection the whole box is tested and installed into the current slot.
    runTest(false);
}

void fUCalc::bFuncPaste() {
    FocusEditBox();
    const int slot = selectedSlot();
    if (slot < 0) return;
    const QString name = tFunName->text();
    const QString body = tFunction->toPlainText();
    {
        std::lock_guard lock(engine_.mutex);
        // The message is set under the lock, and the same three conditions are checked again
        // below, outside it, to stop.
        if (name.isEmpty())
            store_.ShowUFError("Missing Formula name.");
        else if (body.isEmpty())
            store_.ShowUFError("Missing Formula body.");
        else if (name.contains(QLatin1Char('=')))
            store_.ShowUFError("A Formula name may not contain \"=\".");
    }
    if (name.isEmpty() || body.isEmpty() || name.contains(QLatin1Char('='))) {
        showStoreError();
        return;
    }
    // runTest(true) leaves the parsed expression in TestExpr without installing it.
    runTest(true);
    bool used = false;
    {
        std::lock_guard lock(engine_.mutex);
        // A failed test stops here; its error is already on the error line.
        if (store_.LastTestFailed) return;
        used = slotUsed(store_.lists.slotTexts[static_cast<std::size_t>(slot)]);
    }
    // The confirmation runs with the lock released.
    if (AskBeforeOverwrite && used && !confirm(QStringLiteral("This will Replace current Expression.  Continue?")))
        return;
    {
        std::lock_guard lock(engine_.mutex);
        // updateSlot installs the TestExpr just parsed from the same body.
        store_.updateSlot(slot, name.toStdString(), body.toStdString());
    }
    showLists();
    showStoreError();
    FocusEditBox();
}

// Whether slot n holds an expression that a change would lose; asks first when the user wants to be asked.
bool fUCalc::mayLoseSlot(int slot, const QString& question) {
    bool used = false;
    {
        std::lock_guard lock(engine_.mutex);
        used = slotUsed(store_.lists.slotTexts[static_cast<std::size_t>(slot)]);
    }
    // Returns true to go on: the slot is empty, asking is off, or the user said yes.
    return !(AskBeforeOverwrite && used) || confirm(question);
}

// Applies a change of the slot list under the engine lock, then shows the lists.
void fUCalc::changeSlots(const std::function<void()>& change) {
    {
        std::lock_guard lock(engine_.mutex);
        change();
    }
    showLists();
}

void fUCalc::bFuncErase() {
    FocusEditBox();
    const int slot = selectedSlot();
    if (slot < 0 || !mayLoseSlot(slot, QStringLiteral("This will Erase current Expression.  Continue?"))) return;
    changeSlots([&] { store_.eraseSlot(slot); });
}

void fUCalc::bFuncInsert() {
    FocusEditBox();
    const int slot = selectedSlot();
    if (slot < 0) return;
    const QString last = QString::number(kSlots - 1);
    // The last slot cannot be opened; only Erase can clear it.
    if (slot == kSlots - 1) {
        QMessageBox::information(this, kTitle, QStringLiteral("Use ERASE to remove this last (") + last +
                                                   QStringLiteral(") Expression"));
        return;
    }
    // Opening pushes the last slot out, so the last slot is the one whose loss is asked about.
    if (!mayLoseSlot(kSlots - 1, QStringLiteral("This will Delete Last (") + last + QStringLiteral(") Expression.  Continue?")))
        return;
    changeSlots([&] { store_.openSlot(slot); });
}

void fUCalc::bFuncDelete() {
    FocusEditBox();
    const int slot = selectedSlot();
    if (slot < 0 || !mayLoseSlot(slot, QStringLiteral("This will Delete current Expression.  Continue?"))) return;
    changeSlots([&] { store_.closeSlot(slot); });
}

void fUCalc::editUserFunction() {
    FocusEditBox();
    // The value box is cleared even when no slot is selected or the slot is empty.
    tFuncVars->clear();
    const int slot = selectedSlot();
    if (slot < 0) return;
    std::optional<std::pair<std::string, std::string>> copied;
    {
        std::lock_guard lock(engine_.mutex);
        copied = store_.copySlot(slot);
    }
    showStoreError();
    // An empty slot fills nothing; the store has already put "Nothing to copy." on the error line.
    if (!copied) return;
    tFunName->setText(fromStd(copied->first));
    tFunction->setPlainText(fromStd(copied->second));
}

void fUCalc::bClear() {
    tFunName->clear();
    tFunction->clear();
    tFuncVars->clear();
    {
        std::lock_guard lock(engine_.mutex);
        store_.ShowUFError({});
    }
    showStoreError();
    FocusEditBox();
}

void fUCalc::bAddVar() {
    std::string name = tFunName->text().toStdString();
    bool added = false;
    {
        std::lock_guard lock(engine_.mutex);
        added = store_.addVariable(name, tFuncVars->text().toStdString());
    }
    // The name box shows the name-rule form only when a name was given.
    if (!trimmedText(tFunName->text().toStdString()).empty()) tFunName->setText(fromStd(name));
    showStoreError();
    if (!added) return;
    showLists();
    // addVariable always appends, so the new or replaced variable is the last row.
    lstVars->setCurrentRow(lstVars->count() - 1);
    tFunName->setFocus();
}

void fUCalc::bDelVar() {
    const int row = lstVars->currentRow();
    if (row < 0) return;
    {
        std::lock_guard lock(engine_.mutex);
        store_.deleteVariable(row);
    }
    showLists();
}

void fUCalc::selectVariable() {
    const QListWidgetItem* item = lstVars->currentItem();
    if (!item) return;
    const QString text = item->text();
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    // With no "=" the index is -1, left gives the whole text and the value box is emptied.
    tFunName->setText(text.left(eq));
    tFuncVars->setText(eq < 0 ? QString() : text.mid(eq + 1));
}

void fUCalc::runSubFunction(bool tryOnly) {
    const BusyCursor busy;
    std::string name = tFunName->text().toStdString();
    std::string args = tFuncVars->text().toStdString();
    std::string definition;
    bool added = false;
    // These mirror the store's blank checks; only when both pass are the boxes rewritten below.
    const bool namesGiven = !trimmedText(name).empty() && !tFunction->toPlainText().isEmpty();
    {
        std::lock_guard lock(engine_.mutex);
        added = store_.addSubFunction(name, args, tFunction->toPlainText().toStdString(), tryOnly, definition);
    }
    showStoreError();
    if (!namesGiven) return;
    tFunName->setText(fromStd(name));
    tFuncVars->setText(fromStd(args));
    // Test Sub reports the exact definition the parser was given, in the title.
    if (tryOnly) setWindowTitle(fromStd((added ? "Eval OK: " : "Error in Eval: ") + definition));
    if (added && !tryOnly) {
        showLists();
        // addSubFunction appends, so the added sub function is the last row.
        lstUserFuncs->setCurrentRow(lstUserFuncs->count() - 1);
    }
    if (added) FocusEditBox();
}

void fUCalc::bAddFn() { runSubFunction(false); }

void fUCalc::TestSub() { runSubFunction(true); }

void fUCalc::bDelFn() {
    const int row = lstUserFuncs->currentRow();
    if (row < 0) return;
    {
        std::lock_guard lock(engine_.mutex);
        store_.deleteSubFunction(row);
    }
    showLists();
}

void fUCalc::selectSubFunction() {
    const QListWidgetItem* item = lstUserFuncs->currentItem();
    if (!item) return;
    // "F(x,y) = x+y" fills name "F", variables "x,y" and body "x+y"; stored "~" turn back into
    // line breaks first.
    const QString text = QString(item->text()).replace(QLatin1Char('~'), QLatin1Char('\n'));
    const qsizetype open = text.indexOf(QLatin1Char('('));
    tFunName->setText(text.left(open));
    const QString rest = text.mid(open + 1);
    const qsizetype close = rest.indexOf(QLatin1Char(')'));
    tFuncVars->setText(rest.left(close));
    const QString after = rest.mid(close + 1);
    QString body = after.mid(after.indexOf(QLatin1Char('=')) + 1);
    while (body.startsWith(QLatin1Char(' '))) body.remove(0, 1);
    tFunction->setPlainText(body);
}

}  // namespace veltmark::userfunc
