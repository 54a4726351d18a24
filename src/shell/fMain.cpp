#include "shell/fMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Snapshots.h"
#include "engine/SystemSources.h"
#include "gui/Desktop.h"
#include "gui/EngineBridge.h"
#include "platform/Paths.h"
#include "shell/BrowserHelp.h"
#include "shell/CMRU.h"
#include "shell/Version.h"
#include "shell/frmAbout.h"
#include "shell/KeyCodes.h"

namespace veltmark {

namespace {

const QString kTitle = QStringLiteral("Veltmark");
constexpr int kMainWidthTwips = 11490;
constexpr int kMainHeightTwips = 7500;
constexpr std::uint32_t kKeybdPagesBit = 0x2000;
constexpr std::uint32_t kFontWarningOffBit = 0x200;

struct PageButton {
    const char* label;
    const char* tip;
};
constexpr PageButton kPageButtons[4] = {{"N", "North"}, {"E", "East"}, {"S", "South"}, {"W", "West"}};

// The save lamp's three pictures: unchanged, changed with the save warning on, changed with it off.
QPixmap lampPicture(int state) {
    static const QColor colours[] = {QColor(40, 160, 60), QColor(210, 40, 40), QColor(230, 190, 30)};
    QPixmap pix(14, 14);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(colours[std::clamp(state - 1, 0, 2)]);
    p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return pix;
}

}  // namespace

fMain::fMain(Engine& engine, QSettings& settings, QWidget* parent)
    : QMainWindow(parent), engine_(engine), store_(settings), desktop_(new Desktop(engine, this)),
      bridge_(new EngineBridge(*desktop_, this)) {
    programFolder_ = QString::fromStdString(engine_.folders.program.string());
    setCentralWidget(desktop_);
    setAcceptDrops(true);
    buildMenus();
    buildToolbar();
    engine_.setObserver(bridge_);
    connect(desktop_, &Desktop::pageRequested, this, &fMain::NewDisplayLevel);
    connect(desktop_, &Desktop::desktopPressed, this, &fMain::onDesktopPressed);
    connect(bridge_, &EngineBridge::saveStateChangedLater, this, &fMain::onSaveStateChanged);
    connect(bridge_, &EngineBridge::messageLater, this, &fMain::showMessage);
    qApp->installEventFilter(this);
    resize(kMainWidthTwips / kTwipsPerPixel, kMainHeightTwips / kTwipsPerPixel);
    captionPrefix_ = kTitle + QStringLiteral(" v%1.%2   ").arg(kVersionMajor).arg(kVersionMinor);
    setCaption();
}

fMain::~fMain() {
    qApp->removeEventFilter(this);
    std::lock_guard lock(engine_.mutex);
    engine_.setObserver(nullptr);
}

void fMain::MDIForm_Load(const QString& commandLine) {
    loading_ = true;
    recentFiles_->GetMRUList();
    settings_ = ProgramSettings::read(store_, programFolder_);
    applySettings();
    CurrentDirectory = settings_.CurrentDir;
    {
        std::lock_guard lock(engine_.mutex);
        engine_.modLists.EdgePages = {0, 1, 2, 3};
        engine_.modLists.BuildSortedNameList();
        Snapshots::doPatchAuto(engine_);
        engine_.utilities.SetModified(false);
    }
    ResetPatchList();
    SetCurrentDir(CurrentDirectory);
    if (LargeFonts && !(settings_.SysFlags & kFontWarningOffBit)) {
        QMessageBox::warning(this, kTitle,
                             QStringLiteral("Your display is set to a large or nonstandard font size.\r\n"
                                            "Veltmark is graphics intensive and may not display properly at this setting.\r\n"
                                            "For best graphics, set your display to small fonts and high (16 bit) color.\r\n\r\n"
                                            "[To disable this message, check Options/Warning Off.]"));
    }
    {
        std::lock_guard lock(engine_.mutex);
        engine_.utilities.SaveWarning = true;
    }
    loading_ = false;
}

void fMain::applySettings() {
    if (settings_.MainLeft != 0 || settings_.MainTop != 0)
        move(static_cast<int>(settings_.MainLeft / kTwipsPerPixel), static_cast<int>(settings_.MainTop / kTwipsPerPixel));
    if (settings_.MainState == 2) setWindowState(windowState() | Qt::WindowMaximized);
    QPalette pal = desktop_->palette();
    pal.setColor(QPalette::Window, settings_.BackColor.isValid() ? settings_.BackColor : QColor(0x80, 0x80, 0x80));
    desktop_->setPalette(pal);
}

// ---- menus -------------------------------------------------------------------------------------

void fMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    file->addAction(QStringLiteral("&Open..."))->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    file->addAction(QStringLiteral("&Save"));
    file->addAction(QStringLiteral("Save &As..."));
    file->addSeparator();
    file->addAction(QStringLiteral("Import &MIDI File..."));
    file->addAction(QStringLiteral("&Bio Sequence..."));
    file->addAction(QStringLiteral("&Tuning Table..."));
    file->addSeparator();
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);
    mruItems_[0] = file->addSeparator();
    for (int i = 1; i <= 4; ++i) mruItems_[i] = file->addAction(QString());
    recentFiles_ = std::make_unique<CMRU>(store_, QStringLiteral("MRU Entries"));
    for (int i = 0; i <= 4; ++i) recentFiles_->setMenuItem(i, mruItems_[i]);

    modulesMenu_ = buildModulesMenu();
    menuBar()->addMenu(modulesMenu_);
    menuBar()->addAction(QStringLiteral("&Options"));
    menuBar()->addAction(QStringLiteral("&UF-Prog"));
    mapMenu_ = menuBar()->addAction(QStringLiteral("M&ap"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Veltmark Help...")), &QAction::triggered, this, &fMain::doMainHelp);
    connect(help->addAction(QStringLiteral("&Visit Web Site...")), &QAction::triggered, this, &fMain::doVisitWeb);
    connect(help->addAction(QStringLiteral("&Check for Newer Release...")), &QAction::triggered, this, [this] {
        BrowserHelp::OpenHelpPage(this, QStringLiteral("%1version/Veltmark%2%3.htm")
                                            .arg(QString::fromLatin1(kHomePage))
                                            .arg(kVersionMajor)
                                            .arg(kVersionMinor));
    });
    connect(help->addAction(QStringLiteral("&About Veltmark...")), &QAction::triggered, this, [this] {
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
                if (ModuleTypeProcs* type = engine_.type(id)) type->Create();
            });
        }
    }
    return menu;
}

// ---- toolbar -----------------------------------------------------------------------------------

void fMain::buildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(18, 18));
    QStyle* st = style();
    bar->addAction(st->standardIcon(QStyle::SP_FileIcon), QStringLiteral("New"));
    bar->addAction(st->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Open"));
    bar->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save"));
    connect(bar->addAction(st->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Help")), &QAction::triggered,
            this, &fMain::doMainHelp);
    bar->addSeparator();
    connect(bar->addAction(st->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("New Snapshot")),
            &QAction::triggered, this, &fMain::StoreNewSnapshot);
    connect(bar->addAction(st->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Update Snapshot")),
            &QAction::triggered, this, &fMain::StoreCurrentSnapshot);

    snapshotUpDown_ = new QSpinBox(bar);
    snapshotUpDown_->setToolTip(QStringLiteral("Next/Previous Snapshot"));
    snapshotUpDown_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    snapshotUpDown_->setFixedWidth(18);
    snapshotUpDown_->setRange(0, 0);
    bar->addWidget(snapshotUpDown_);
    snapshotCombo_ = new QComboBox(bar);
    snapshotCombo_->setEditable(true);
    snapshotCombo_->setToolTip(QStringLiteral("Name of Snapshot"));
    snapshotCombo_->setMinimumContentsLength(24);
    snapshotCombo_->setInsertPolicy(QComboBox::NoInsert);
    bar->addWidget(snapshotCombo_);
    connect(snapshotUpDown_, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != snapshotCombo_->currentIndex()) snapshotCombo_->setCurrentIndex(value);
    });
    connect(snapshotCombo_, &QComboBox::activated, this, [this](int index) {
        {
            std::lock_guard lock(engine_.mutex);
            engine_.timers.CurrentSnapshot = static_cast<std::int16_t>(index);
        }
        SetNewPatch();
    });
    bar->addSeparator();

    for (int d = 0; d < 4; ++d) {
        auto* b = new QToolButton(bar);
        b->setText(QString::fromLatin1(kPageButtons[d].label));
        b->setToolTip(QString::fromLatin1(kPageButtons[d].tip));
        b->setCheckable(true);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, d] {
            pageButtons_[d]->setChecked(PageDirection == d);  // the shown page decides the pressed button
            NewDisplayLevel(PageBank * 4 + d);
        });
        pageButtons_[d] = b;
        bar->addWidget(b);
    }
    pageButtons_[0]->setChecked(true);
    bankButton_ = new QToolButton(bar);
    bankButton_->setText(QStringLiteral("1"));
    bankButton_->setToolTip(QStringLiteral("Change Group of NESW Pages"));
    bankButton_->setAutoRaise(true);
    connect(bankButton_, &QToolButton::clicked, this, [this] {
        PageBank = (PageBank + 1) & 3;
        NewDisplayLevel(PageBank * 4 + PageDirection);
    });
    bar->addWidget(bankButton_);
    flipButton_ = new QToolButton(bar);
    flipButton_->setText(QStringLiteral("#"));
    flipButton_->setToolTip(QStringLiteral("Enable Page Flip on Edges & Screen Resize on Loads"));
    flipButton_->setCheckable(true);
    flipButton_->setAutoRaise(true);
    connect(flipButton_, &QToolButton::toggled, this, [this](bool on) {
        std::lock_guard lock(engine_.mutex);
        engine_.utilities.PageFlip = on;
    });
    bar->addWidget(flipButton_);
    bar->addSeparator();

    saveLamp_ = new QLabel(bar);
    saveLamp_->setToolTip(QStringLiteral(
        "Click to remove File Save warning (yellow), click again to restore warning (red)."));
    saveLamp_->setPixmap(lampPicture(1));
    saveLamp_->installEventFilter(this);
    bar->addWidget(saveLamp_);
}

// ---- pages -------------------------------------------------------------------------------------

void fMain::NewDisplayLevel(int level) {
    {
        std::lock_guard lock(engine_.mutex);
        if (level == engine_.modLists.CurrentPage) return;
    }
    NewDisplayButton(level);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        std::lock_guard lock(engine_.mutex);
        engine_.modLists.CurrentPage = static_cast<std::int16_t>(level);
        engine_.modLists.ShowPageAll();
    }
    QApplication::restoreOverrideCursor();
}

void fMain::NewDisplayButton(int level) {
    const int bank = level / 4;
    {
        std::lock_guard lock(engine_.mutex);
        engine_.modLists.ValueBus[Source::Page] = static_cast<std::uint8_t>(level & 0xFF);
        engine_.modLists.EdgePages = {static_cast<std::int16_t>(bank * 4), static_cast<std::int16_t>(bank * 4 + 1),
                                      static_cast<std::int16_t>(bank * 4 + 2), static_cast<std::int16_t>(bank * 4 + 3)};
    }
    PageDirection = level & 3;
    PageBank = bank;
    for (int d = 0; d < 4; ++d) pageButtons_[d]->setChecked(d == PageDirection);
    bankButton_->setText(QString::number(bank + 1));
}

void fMain::setPageChangeLocked(bool locked) {
    pageChangeLocked_ = locked;
    for (QToolButton* b : pageButtons_) b->setEnabled(!locked);
    bankButton_->setEnabled(!locked);
    flipButton_->setEnabled(!locked);
    mapMenu_->setEnabled(!locked);
}

void fMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    std::lock_guard lock(engine_.mutex);
    engine_.modLists.EdgeRight = frameGeometry().width() * kTwipsPerPixel - 180;
    engine_.modLists.EdgeBottom = frameGeometry().height() * kTwipsPerPixel - 1100;
}

void fMain::onDesktopPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint twips, QPoint global) {
    const bool repeat = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!repeat && button != Qt::RightButton) return;
    {
        std::lock_guard lock(engine_.mutex);
        ModLists& lists = engine_.modLists;
        lists.NewPanelX = twips.x();
        lists.NewPanelY = twips.y();
        lists.PlaceAtMouse = true;
        if (repeat) {
            engine_.modIDs.CreateLastModuleType();
            lists.PlaceAtMouse = false;
            return;
        }
    }
    modulesMenu_->exec(global);
    std::lock_guard lock(engine_.mutex);
    engine_.modLists.PlaceAtMouse = false;
}

// ---- snapshots ---------------------------------------------------------------------------------

void fMain::SetNewPatch() {
    {
        std::lock_guard lock(engine_.mutex);
        Snapshots::SetNewPatch(engine_);
    }
    ResetPatchList();
}

void fMain::doPatchAuto() {
    {
        std::lock_guard lock(engine_.mutex);
        Snapshots::doPatchAuto(engine_);
    }
    ResetPatchList();
}

void fMain::StoreNewSnapshot() {
    bool stored = false;
    {
        std::lock_guard lock(engine_.mutex);
        stored = Snapshots::StoreNewSnapshot(engine_, snapshotCombo_->currentText().toStdString());
    }
    if (!stored) {
        QMessageBox::information(this, kTitle, QStringLiteral(" Can't make more patches."));
        return;
    }
    ResetPatchList();
}

void fMain::StoreCurrentSnapshot() {
    {
        std::lock_guard lock(engine_.mutex);
        const bool first = engine_.timers.CurrentSnapshot == 0;
        Snapshots::StoreCurrentSnapshot(engine_, first ? "AutoSave" : snapshotCombo_->currentText().toStdString());
    }
    ResetPatchList();
}

void fMain::ResetPatchList() {
    QStringList names;
    int current = 0;
    {
        std::lock_guard lock(engine_.mutex);
        Timers& timers = engine_.timers;
        for (int s = 0; s < timers.SnapshotCount; ++s) names.append(QString::fromStdString(timers.SnapshotNames[s]));
        if (timers.SnapshotCount == 0) timers.CurrentSnapshot = 0;
        current = timers.CurrentSnapshot;
    }
    const QSignalBlocker comboBlock(snapshotCombo_);
    const QSignalBlocker upDownBlock(snapshotUpDown_);
    snapshotCombo_->clear();
    snapshotCombo_->addItems(names);
    if (names.isEmpty())
        snapshotCombo_->setEditText(QStringLiteral("AutoSave"));
    else
        snapshotCombo_->setCurrentIndex(current);
    snapshotUpDown_->setRange(0, std::max<int>(0, names.size() - 1));
    snapshotUpDown_->setValue(current);
}

// ---- keys, save lamp, messages -----------------------------------------------------------------

bool fMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == saveLamp_ && event->type() == QEvent::MouseButtonPress) {
        iLedSave_Click();
        return true;
    }
    // The keyboard sources see every key pressed in any window of the program.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == static_cast<QWidget*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        onKey(designKeyCode(key->key(), key->modifiers()), designShiftState(key->modifiers()),
              event->type() == QEvent::KeyPress);
    }
    return QMainWindow::eventFilter(watched, event);
}

void fMain::onKey(int keyCode, int shift, bool down) {
    int page = -1;
    {
        std::lock_guard lock(engine_.mutex);
        auto& bus = engine_.modLists.ValueBus;
        if (!down) {
            bus[Source::KeyDown] = 0;
            return;
        }
        bus[Source::KeyChar] = static_cast<std::uint8_t>(keyCode & 127);
        bus[Source::KeyCtrl] = static_cast<std::uint8_t>(shift & 127);
        bus[Source::KeyDown] = static_cast<std::uint8_t>(std::min(bus[Source::KeyDown] + 1, 127));
        const bool keybdPages = settings_.SysFlags & kKeybdPagesBit;
        if (!pageChangeLocked_ && keybdPages && keyCode >= 112 && keyCode <= 123) page = keyCode - 112;
    }
    if (page >= 0) NewDisplayLevel(page);
}

void fMain::onSaveStateChanged(int state) { saveLamp_->setPixmap(lampPicture(state)); }

void fMain::iLedSave_Click() {
    int picture = 0;
    {
        std::lock_guard lock(engine_.mutex);
        Utilities& u = engine_.utilities;
        if (u.PatchChanged) u.ChangedSinceSave = true;
        u.SaveWarning = !u.SaveWarning;
        if (u.ChangedSinceSave) {
            picture = u.SaveWarning ? 2 : 3;
            u.PatchChanged = u.SaveWarning;
            u.SaveStateShown = picture;
        }
    }
    if (picture) saveLamp_->setPixmap(lampPicture(picture));
}

void fMain::doMainHelp() { BrowserHelp::OpenHelpPage(this, programFolder_ + QStringLiteral("/help/index.htm")); }

void fMain::doVisitWeb() { BrowserHelp::OpenHelpPage(this, QString::fromLatin1(kHomePage)); }

void fMain::showMessage(const QString& text) { QMessageBox::information(this, kTitle, text); }

void fMain::setCaption() { setWindowTitle(captionPrefix_.trimmed()); }

// ---- closing -----------------------------------------------------------------------------------

bool fMain::CheckSaveChanges(bool askWithCancel) {
    {
        std::lock_guard lock(engine_.mutex);
        if (!engine_.utilities.PatchChanged) return true;
    }
    const auto buttons = askWithCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                       : QMessageBox::Yes | QMessageBox::No;
    const auto answer = QMessageBox::question(this, kTitle,
                                              QStringLiteral("Unnamed.vmp has been changed.  Save it now?"), buttons);
    return answer != QMessageBox::Cancel;
}

void fMain::closeEvent(QCloseEvent* event) {
    if (!CheckSaveChanges(true)) {
        event->ignore();
        return;
    }
    settings_.CurrentDir = CurrentDirectory;
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (!minimised) {
        settings_.MainLeft = x() * kTwipsPerPixel;
        settings_.MainTop = y() * kTwipsPerPixel;
        settings_.MainState = isMaximized() ? 2 : 0;
    }
    if (!PrevInstanceFlag) settings_.write(store_, minimised);
    event->accept();
}

}  // namespace veltmark
