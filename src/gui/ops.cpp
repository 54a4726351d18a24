/*
 * The options window: it builds the controls for the MIDI ports, the sync and remote modes,
 * program change, clock values, program flags and locks, and sends each user edit through
 * change(). change() edits the engine under its mutex, reads a View of the result under the same
 * lock, and sets the widgets only after the lock is released. showView sets boxes and lists with
 * their signals blocked, while showTexts writes the number boxes only when the program sets their
 * values. Form_Load applies the stored options and fills the device lists, each programmatic show
 * relists the devices, and Form_Unload saves the port choices and waits for queued output to
 * leave. storeOptions copies the engine's options back into ProgramSettings.
 */
#include "gui/ops.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>

#include "engine/ChannelSlot.h"
#include "engine/Engine.h"
#include "engine/Options.h"
#include "engine/ProgramVersion.h"
#include "gui/ProgramSettings.h"
#include "gui/fStartDir.h"
#include "platform/QtSettingsStore.h"

namespace veltmark {
namespace {

const QString kTitle = QString::fromLatin1(kProgramTitle);
// The settings group used both by Form_Load to read saved port choices and by Form_Unload to write
// them.
const QString kSettingsGroup = QStringLiteral("Settings");
// Where the window opens, below the main window's toolbar: 210 and 1200 twips.
constexpr QPoint kOffsetFromMain(14, 80);
// Queued output gets this long past the latency to leave before the ports close.
constexpr int kDrainMs = 100;

// The size is passed explicitly, so the view need not end in a null character.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string toStd(const QString& text) { return text.toStdString(); }
// Builds an object name with a bracketed index, e.g. indexed("cbMIDIOut", 1) gives "cbMIDIOut(1)",
// which matches the names set directly on txAbsClk(0) and txAbsClk(1).
QString indexed(std::string_view name, int i) { return fromView(name) + QStringLiteral("(%1)").arg(i); }

// A text box for a number, narrow enough to line up with the others in its column.
QLineEdit* numberBox(const QString& name, const QString& tip, int maxLength = 0) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setToolTip(tip);
    // A maxLength of 0 leaves the box's own limit in place; the seed and delay boxes pass 4.
    if (maxLength > 0) box->setMaxLength(maxLength);
    box->setFixedWidth(64);
    box->setAlignment(Qt::AlignRight);
    return box;
}

void setChecked(QAbstractButton* box, bool on) {
    // Signals are blocked while the state is set, so showing the engine's state cannot come back
    // as an edit.
    const QSignalBlocker block(box);
    box->setChecked(on);
}

}  // namespace

// Every change of the engine goes through here: the lock is held only while the engine changes and is
// read, never while widgets are set.
template <class F>
ops::View ops::change(F&& edit) {
    View view;
    {
        std::lock_guard lock(engine_.mutex);
        edit();
        // The view is read in the same locked section, so it shows the state right after this edit
        // with no other thread's change in between.
        view = readView();
    }
    // The widgets are set after the lock is released, so widget work never holds up the engine.
    showView(view);
    return view;
}

ops::View ops::refresh() {
    // The edit is empty, so this only reads the engine's state and shows it.
    return change([] {});
}

ops::ops(Engine& engine, QSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), engine_(engine), settings_(settings) {
    setWindowTitle(QStringLiteral("Veltmark Options"));
    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);

    auto* left = new QVBoxLayout;
    left->addWidget(buildPortTabs());
    auto* modes = new QHBoxLayout;
    modes->addWidget(buildModeGroup(QStringLiteral("MIDI Sync"), "Option1", {"None", "Master", "Slave"}, Option1_));
    modes->addWidget(buildModeGroup(QStringLiteral("Remote Ctrl"), "Option2", {"None", "Send", "Receive"}, Option2_));
    left->addLayout(modes);
    left->addWidget(buildProgramChangeGroup());
    left->addWidget(buildBoxGroup(QStringLiteral("MIDI Input Triggers"), OptionGroup::Triggers, 2));
    left->addStretch();
    columns->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    right->addWidget(buildClockGroup());
    right->addWidget(buildBoxGroup(QStringLiteral("Program"), OptionGroup::Program, 2));
    right->addWidget(buildLockGroup());
    right->addStretch();
    columns->addLayout(right, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buildButtons());

    // The button ids 0, 1 and 2 are the caption order None, Master, Slave, the same numbers
    // readView gives syncMode; the signal goes out after the engine and the widgets have changed.
    connect(Option1_, &QButtonGroup::idClicked, this, [this](int mode) {
        change([&] { engine_.midiIn.SetSyncMode(mode); });
        emit syncModeChanged(mode);
    });
    // The remote mode emits no signal of its own; only the engine changes.
    connect(Option2_, &QButtonGroup::idClicked, this,
            [this](int mode) { change([&] { engine_.midiIn.SetRemoteMode(mode); }); });
}

// ---- building --------------------------------------------------------------------------------

// The port tabs, with a word on what to do when the system has no MIDI device at all.
QWidget* ops::buildPortTabs() {
    auto* frame = new QWidget;
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QTabWidget;
    column->addWidget(tabs);
    // The hint stays hidden until fillDeviceLists finds no device in either list.
    lbNoDevices_ = new QLabel(QStringLiteral(
        "No MIDI device found. Start a JACK server, or load the ALSA sequencer (modprobe snd-seq), "
        "then open this window again."));
    lbNoDevices_->setObjectName(QStringLiteral("lbNoDevices"));
    lbNoDevices_->setWordWrap(true);
    lbNoDevices_->hide();
    column->addWidget(lbNoDevices_);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    for (int p = 0; p < kMidiPorts; ++p) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        cbMIDIOut_[p] = new QComboBox;
        cbMIDIIn_[p] = new QComboBox;
        cbMIDIOut_[p]->setObjectName(indexed("cbMIDIOut", p));
        cbMIDIIn_[p]->setObjectName(indexed("cbMIDIIn", p));
        grid->addWidget(new QLabel(QStringLiteral("MIDI Out Device Driver:")), 0, 0);
        grid->addWidget(cbMIDIOut_[p], 0, 1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("MIDI In Device Driver:")), 1, 0);
        grid->addWidget(cbMIDIIn_[p], 1, 1, 1, 2);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        for (int i = 0; i < static_cast<int>(kMIDIFlagBoxes.size()); ++i) {
            const PortOptionBox& row = kMIDIFlagBoxes[i];
            auto* box = new QCheckBox(fromView(row.caption));
            box->setObjectName(indexed(row.name, p));
            // The flag boxes go two to a grid row from row 2, in columns 1 and 2; e.g. box 3 lands
            // at row 3, column 2.
            grid->addWidget(box, 2 + i / 2, 1 + i % 2);
            connect(box, &QCheckBox::clicked, this,
                    [this, p, bit = row.bit](bool on) { change([&] { Options::SetMIDIFlag(engine_, p, bit, on); }); });
            // Kept so showView can set each box from the port's MIDIFlags.
            portBoxes_[p][i] = box;
        }
        // activated fires only on the user's choice, not on setCurrentIndex, so showView setting
        // the index does not reselect a device.
        connect(cbMIDIOut_[p], &QComboBox::activated, this,
                [this, p](int index) { change([&] { engine_.midiOut.SelectMidiOutDevice(p, index); }); });
        connect(cbMIDIIn_[p], &QComboBox::activated, this,
                [this, p](int index) { change([&] { engine_.midiIn.SelectMidiInDevice(p, index); }); });
        // The tab names run from 'A', e.g. port 1 is "MIDI Port B".
        tabs->addTab(page, QStringLiteral("MIDI Port %1").arg(QChar('A' + p)));
    }
    return frame;
}

QWidget* ops::buildModeGroup(const QString& title, const char* name, const std::array<const char*, 3>& captions,
                             QButtonGroup*& group) {
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout(box);
    // The group is parented to the frame, so it is freed with it; `group` is an out-parameter that
    // fills Option1_ or Option2_.
    group = new QButtonGroup(box);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]));
        option->setObjectName(indexed(name, i));
        row->addWidget(option);
        // The id is the caption's index, which is the mode number passed to SetSyncMode or
        // SetRemoteMode and looked up again by showView.
        group->addButton(option, i);
    }
    row->addStretch();
    return box;
}

QWidget* ops::buildProgramChangeGroup() {
    auto* box = new QGroupBox(QStringLiteral("Program Change"));
    auto* row = new QHBoxLayout(box);
    chkProgChg_ = new QCheckBox(QStringLiteral("ProgChg -> Snapshots"));
    chkProgChg_->setObjectName(QStringLiteral("chkProgChg"));
    cbChan_ = new QComboBox;
    cbChan_->setObjectName(QStringLiteral("cbChan"));
    cbChan_->setToolTip(QStringLiteral("Prog Chg Channel"));
    // The list index is the channel slot.
    for (int slot = 0; slot < kChannelSlots; ++slot) cbChan_->addItem(QString::fromStdString(channelCaption(slot)));
    row->addWidget(chkProgChg_);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("Prog Chg Channel:")));
    row->addWidget(cbChan_);
    connect(chkProgChg_, &QCheckBox::clicked, this,
            [this](bool on) { change([&] { engine_.midiIn.RunPrgChg = on; }); });
    connect(cbChan_, &QComboBox::activated, this,
            [this](int index) { change([&] { engine_.midiIn.RunPrgChgChan = clampChannelSlot(index); }); });
    return box;
}

QWidget* ops::buildClockGroup() {
    auto* box = new QGroupBox(QStringLiteral("Clock"));
    auto* grid = new QGridLayout(box);
    txLatency_ = numberBox(QStringLiteral("txLatency"), QStringLiteral("MIDI Output Latency in milliseconds"));
    txAbsClk_[0] = numberBox(QStringLiteral("txAbsClk(0)"),
                             QStringLiteral("Module exec absolute clock A  interval in milliseconds"));
    txAbsClk_[1] = numberBox(QStringLiteral("txAbsClk(1)"),
                             QStringLiteral("Module exec absolute clock B  interval in milliseconds"));
    bxRanSeed_ = numberBox(QStringLiteral("bxRanSeed"), QStringLiteral("Set Random Seed; 0 = Never repeats."), 4);
    bxWholeDelay_ = numberBox(QStringLiteral("bxWholeDelay"),
                              QStringLiteral("Number of whole notes delay before Whole starts counting."), 4);
    // Each row puts a label, its box and a unit caption in grid columns 0, 1 and 2.
    const struct {
        const char* label;
        QLineEdit* edit;
        const char* unit;
    } rows[] = {
        {"Latency:", txLatency_, "ms"},     {"Abs Clk A:", txAbsClk_[0], "ms"}, {"Abs Clk B:", txAbsClk_[1], "ms"},
        {"Ran Seed:", bxRanSeed_, ""},      {"WN Delay:", bxWholeDelay_, "whole notes"},
    };
    int r = 0;
    for (const auto& row : rows) {
        auto* label = new QLabel(QString::fromLatin1(row.label));
        label->setBuddy(row.edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(row.edit, r, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(row.unit)), r, 2);
        ++r;
    }
    grid->setColumnStretch(2, 1);

    // The clock flag boxes sit in an unframed group below the number rows, spanning all three
    // columns.
    auto* boxes = buildBoxGroup(QString(), OptionGroup::Clock, 2);
    grid->addWidget(boxes, r, 0, 1, 3);

    // The seed and the delay are applied on each keystroke; textEdited fires only for user typing,
    // and the box is not rewritten, so the text stays as typed.
    connect(bxRanSeed_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { Options::SetRanSeedText(engine_, toStd(text)); }); });
    connect(bxWholeDelay_, &QLineEdit::textEdited, this,
            [this](const QString& text) { change([&] { Options::SetWholeDelayText(engine_, toStd(text)); }); });
    // The latency is applied when editing ends, and the box is then rewritten with the latency the
    // engine holds after the change.
    connect(txLatency_, &QLineEdit::editingFinished, this, [this] {
        const View v = change([&] { Options::SetLatencyText(engine_, toStd(txLatency_->text())); });
        txLatency_->setText(QString::number(v.Latency));
    });
    for (int i = 0; i < 2; ++i) {
        connect(txAbsClk_[i], &QLineEdit::editingFinished, this, [this, i] {
            bool taken = false;
            const View v = change([&] { taken = Options::SetAbsClockText(engine_, i, toStd(txAbsClk_[i]->text())); });
            // A number stays as typed; anything else gives way to the interval in force.
            if (!taken) txAbsClk_[i]->setText(QString::number(i == 0 ? v.AbsClockA : v.AbsClockB));
        });
    }
    return box;
}

// The boxes of kSysFlagBoxes in one group, in `columns` columns filled top to bottom; an untitled group has
// no frame.
QWidget* ops::buildBoxGroup(const QString& title, OptionGroup group, int columns) {
    QWidget* frame = title.isEmpty() ? new QWidget : new QGroupBox(title);
    auto* grid = new QGridLayout(frame);
    if (title.isEmpty()) grid->setContentsMargins(0, 6, 0, 0);
    // The vector is sized to the whole table on every call, keeping existing entries, so each box
    // sits at its kSysFlagBoxes index across the several groups this builds.
    sysFlagBoxes_.resize(kSysFlagBoxes.size());
    const auto count = std::count_if(kSysFlagBoxes.begin(), kSysFlagBoxes.end(),
                                     [group](const OptionBox& row) { return row.group == group; });
    // Rows round up: 5 boxes in 2 columns give 3 rows, placed at (0,0), (1,0), (2,0), (0,1) and
    // (1,1). With no matching box rows is 0, but the loop then places nothing, so there is no
    // division by 0.
    const int rows = static_cast<int>((count + columns - 1) / columns);
    int placed = 0;
    for (std::size_t i = 0; i < kSysFlagBoxes.size(); ++i) {
        const OptionBox& row = kSysFlagBoxes[i];
        if (row.group != group) continue;
        auto* box = new QCheckBox(fromView(row.caption));
        box->setObjectName(fromView(row.name));
        box->setToolTip(fromView(row.tip));
        // Nothing reads this bit: the box only shows what was stored.
        if (row.bit == SysFlag::NoLastMod) box->setEnabled(false);
        grid->addWidget(box, placed % rows, placed / rows);
        ++placed;
        connect(box, &QCheckBox::clicked, this, [this, bit = row.bit](bool on) {
            const View v = change([&] { Options::SetSysFlag(engine_, bit, on); });
            // Only the expanded-tempo flag changes the tempo limit, so only it announces the new
            // limit with the tempo.
            if (bit == SysFlag::ExpandedTempo) emit tempoLimitChanged(v.tempoLimit, v.Tempo);
        });
        sysFlagBoxes_[i] = box;
    }
    return frame;
}

QWidget* ops::buildLockGroup() {
    auto* box = new QGroupBox(QStringLiteral("Locks"));
    auto* grid = new QGridLayout(box);
    for (std::size_t i = 0; i < kLockBoxes.size(); ++i) {
        const LockBoxCaption& row = kLockBoxes[i];
        auto* check = new QCheckBox(fromView(row.caption));
        check->setObjectName(fromView(row.name));
        check->setToolTip(fromView(row.tip));
        // The lock boxes go two to a row, filling columns 0 and 1.
        grid->addWidget(check, static_cast<int>(i) / 2, static_cast<int>(i) % 2);
        connect(check, &QCheckBox::clicked, this,
                [this, which = row.box](bool on) { change([&] { Options::SetLock(engine_, which, on); }); });
        lockBoxes_[i] = check;
    }
    chkTrigs_ = new QCheckBox(QStringLiteral("Triggers Off"));
    chkTrigs_->setObjectName(QStringLiteral("chkTrigs"));
    chkTrigs_->setToolTip(QStringLiteral("Check to inhibit TLoad, TStart, etc."));
    grid->addWidget(chkTrigs_, 1, 1);
    connect(chkTrigs_, &QCheckBox::clicked, this,
            [this](bool on) { change([&] { engine_.timers.TriggersOff = on; }); });
    return box;
}

QWidget* ops::buildButtons() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* erase = new QPushButton(QStringLiteral("Erase Snaps"));
    erase->setObjectName(QStringLiteral("cmdClearPatches"));
    PicBtn1_ = new QToolButton;
    PicBtn1_->setObjectName(QStringLiteral("PicBtn1"));
    PicBtn1_->setText(QStringLiteral("Background"));
    PicBtn1_->setToolTip(QStringLiteral("Select workspace background color"));
    PicBtn1_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PicBtn1_->setIconSize(QSize(28, 14));
    auto* dir = new QPushButton(QStringLiteral("Start Dir"));
    dir->setObjectName(QStringLiteral("btnDir"));
    dir->setToolTip(QStringLiteral("Set the startup directory"));
    auto* exit = new QPushButton(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("cmdExit"));
    row->addWidget(erase);
    row->addWidget(PicBtn1_);
    row->addWidget(dir);
    row->addStretch();
    row->addWidget(exit);
    connect(erase, &QPushButton::clicked, this, &ops::cmdClearPatches_Click);
    connect(PicBtn1_, &QToolButton::clicked, this, &ops::ChooseBackColor);
    connect(dir, &QPushButton::clicked, this, &ops::ChooseStartDir);
    // Exit only hides the window; the widget and its state remain for the next showing.
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
    // Needs PicBtn1_ to exist already; the swatch first shows backColor_ as it stands before
    // Form_Load.
    showBackColor();
    return bar;
}

// ---- loading and unloading -------------------------------------------------------------------

void ops::Form_Load(const ProgramSettings& stored, bool noSavedMidiPorts, bool largeFonts) {
    // The stored flags are unsigned in the settings and signed in the engine, so they are cast
    // across; storeOptions casts them back.
    StoredOptions options;
    options.SysFlags = static_cast<std::int32_t>(stored.SysFlags);
    for (int p = 0; p < kMidiPorts; ++p) options.MIDIFlags[p] = static_cast<std::int32_t>(stored.MIDIFlags[p]);
    options.RunPrgChg = stored.RunPrgChg != 0;
    options.RunPrgChgChan = stored.RunPrgChgChan;
    options.WholeDelay = stored.WholeDelay;
    options.RanSeed = stored.RanSeed;
    options.Latency = stored.Latency;
    largeFonts_ = largeFonts;
    startingUp_ = true;
    // An invalid stored colour keeps the present background colour.
    if (stored.BackColor.isValid()) backColor_ = stored.BackColor;
    showBackColor();

    View view;
    std::vector<std::string> outs;
    std::vector<std::string> ins;
    {
        std::lock_guard lock(engine_.mutex);
        const QtSettingsStore saved(settings_, kSettingsGroup);
        // With noSavedMidiPorts the saved store is withheld, so no saved port choice is passed to
        // the engine.
        Options::Form_Load(engine_, options, noSavedMidiPorts ? nullptr : &saved);
        // Entries 0 through DevCount are read, DevCount + 1 in all, while the lock is held; the
        // combo boxes are filled from these copies after it is released.
        for (int i = 0; i <= engine_.midiOut.devices.DevCount(); ++i) outs.push_back(engine_.midiOut.devices.entry(i));
        for (int i = 0; i <= engine_.midiIn.devices.DevCount(); ++i) ins.push_back(engine_.midiIn.devices.entry(i));
        view = readView();
    }
    fillDeviceLists(outs, ins);
    showView(view);
    // The number boxes are written here and not by showView, so later edits never overwrite what
    // the user is typing.
    showTexts(view);
    // The window opens at a fixed offset from the main window's position.
    if (QWidget* main = parentWidget()) move(main->pos() + kOffsetFromMain);
    emit tempoLimitChanged(view.tempoLimit, view.Tempo);
}

void ops::Form_Unload() {
    std::int32_t latency = 0;
    {
        std::lock_guard lock(engine_.mutex);
        QtSettingsStore store(settings_, kSettingsGroup);
        engine_.midiOut.SaveMidiOutPorts(store);
        engine_.midiIn.SaveMidiInPorts(store);
        latency = engine_.timers.Latency;
    }
    // Window events go on while queued output leaves; the output's own notice may end the wait early.
    const QDeadlineTimer deadline(latency + kDrainMs);
    QEventLoop loop;
    QTimer poll;
    // The flag and the deadline are checked every 10 ms under the engine lock, and the local loop
    // ends at whichever comes first.
    connect(&poll, &QTimer::timeout, &loop, [&] {
        std::lock_guard lock(engine_.mutex);
        if (deadline.hasExpired() || engine_.clock.UnloadWait) loop.quit();
    });
    poll.start(10);
    // Runs window events until the poll quits the loop; the function returns only then.
    loop.exec();
}

void ops::storeOptions(ProgramSettings& settings) const {
    StoredOptions options;
    {
        std::lock_guard lock(engine_.mutex);
        // The options are copied under the lock; the settings are written after it is released.
        options = Options::Stored(engine_);
    }
    settings.SysFlags = static_cast<std::uint32_t>(options.SysFlags);
    for (int p = 0; p < kMidiPorts; ++p) settings.MIDIFlags[p] = static_cast<std::uint32_t>(options.MIDIFlags[p]);
    settings.RunPrgChg = options.RunPrgChg ? -1 : 0;  // the settings keep true as -1
    settings.RunPrgChgChan = options.RunPrgChgChan;
    settings.WholeDelay = options.WholeDelay;
    settings.RanSeed = options.RanSeed;
    settings.Latency = options.Latency;
}

void ops::fillDeviceLists(const std::vector<std::string>& outs, const std::vector<std::string>& ins) {
    QStringList outNames;
    QStringList inNames;
    for (const std::string& name : outs) outNames << QString::fromStdString(name);
    for (const std::string& name : ins) inNames << QString::fromStdString(name);
    for (int p = 0; p < kMidiPorts; ++p) {
        // The lists are cleared and refilled with their signals blocked, so the refill emits
        // nothing; showView then sets the shown index.
        const QSignalBlocker outBlock(cbMIDIOut_[p]);
        const QSignalBlocker inBlock(cbMIDIIn_[p]);
        cbMIDIOut_[p]->clear();
        cbMIDIOut_[p]->addItems(outNames);
        cbMIDIIn_[p]->clear();
        cbMIDIIn_[p]->addItems(inNames);
    }
    // Each list ends with "None Selected".
    lbNoDevices_->setVisible(outs.size() <= 1 && ins.size() <= 1);
}

// A server started after the program is seen when the window opens: the lists are the system's again.
void ops::refreshDeviceLists() {
    // Asking the system takes a while; the clock goes on meanwhile.
    std::vector<std::string> outs = engine_.midiBackend().outputDevices();
    // The lists are gathered before the lock is taken, so the engine keeps running while the
    // system is asked.
    std::vector<std::string> ins = engine_.midiBackend().inputDevices();
    View view;
    {
        std::lock_guard lock(engine_.mutex);
        // The fresh lists are moved into the engine, which then supplies its own entries for the
        // combo boxes.
        engine_.midiOut.RelistMidiOutDevices(std::move(outs));
        engine_.midiIn.RelistMidiInDevices(std::move(ins));
        // The moved-from vectors are emptied before they are reused for the engine's entries.
        outs.clear();
        ins.clear();
        for (int i = 0; i <= engine_.midiOut.devices.DevCount(); ++i) outs.push_back(engine_.midiOut.devices.entry(i));
        for (int i = 0; i <= engine_.midiIn.devices.DevCount(); ++i) ins.push_back(engine_.midiIn.devices.entry(i));
        view = readView();
    }
    fillDeviceLists(outs, ins);
    showView(view);
}

void ops::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows made by the program relist the devices; shows made by the window system do not.
    if (!event->spontaneous()) refreshDeviceLists();
}

// ---- showing the engine's state ----------------------------------------------------------------

ops::View ops::readView() const {
    // Reads engine fields directly, so the caller must hold engine_.mutex, as change, Form_Load
    // and refreshDeviceLists do.
    const Timers& t = engine_.timers;
    View v;
    v.SysFlags = t.SysFlags;
    v.MIDIFlags = engine_.midiOut.MIDIFlags;
    for (std::size_t i = 0; i < kLockBoxes.size(); ++i) {
        v.lockOn[i] = Options::Locked(engine_, kLockBoxes[i].box);
        v.lockEnabled[i] = Options::LockEnabled(engine_, kLockBoxes[i].box);
    }
    v.pageChangeLocked = Options::Locked(engine_, LockBox::PageHide);
    v.TriggersOff = t.TriggersOff;
    v.RunPrgChg = engine_.midiIn.RunPrgChg;
    v.RunPrgChgChan = engine_.midiIn.RunPrgChgChan;
    // Master is checked first, so if both flags were set the mode would read 1; with only
    // SyncSlave set it reads 2, and with neither it reads 0.
    v.syncMode = engine_.midiOut.SyncMaster ? 1 : engine_.midiIn.SyncSlave ? 2 : 0;
    v.remoteMode = engine_.midiOut.RemoteSend ? 1 : engine_.midiIn.RemoteReceive ? 2 : 0;
    for (int p = 0; p < kMidiPorts; ++p) {
        v.outShown[p] = engine_.midiOut.devices.shown(p);
        v.inShown[p] = engine_.midiIn.devices.shown(p);
    }
    v.Latency = t.Latency;
    v.AbsClockA = t.AbsClockA;
    v.AbsClockB = t.AbsClockB;
    v.RanSeed = t.RanSeed;
    v.WholeDelay = t.WholeDelay;
    v.Tempo = t.Tempo;
    v.tempoLimit = engine_.clock.tempoLimit();
    return v;
}

void ops::showView(const View& v) {
    for (std::size_t i = 0; i < kSysFlagBoxes.size(); ++i) {
        const std::int32_t bit = kSysFlagBoxes[i].bit;
        // The bit is tested against the 32-bit SysFlags and turned into a bool.
        bool on = v.SysFlags & bit;
        // The font warning shows only on a screen that is not at 96 dots per inch; elsewhere the box
        // stays clear and the stored bit is kept.
        if (bit == SysFlag::NoFontMsg) {
            on = on && largeFonts_;
            sysFlagBoxes_[i]->setEnabled(largeFonts_);
        }
        setChecked(sysFlagBoxes_[i], on);
    }
    for (int p = 0; p < kMidiPorts; ++p) {
        for (std::size_t i = 0; i < kMIDIFlagBoxes.size(); ++i)
            setChecked(portBoxes_[p][i], v.MIDIFlags[p] & kMIDIFlagBoxes[i].bit);
        const QSignalBlocker outBlock(cbMIDIOut_[p]);
        const QSignalBlocker inBlock(cbMIDIIn_[p]);
        // The indexes come from the engine's own device lists; the signals are blocked so setting
        // them does not reselect a device.
        cbMIDIOut_[p]->setCurrentIndex(v.outShown[p]);
        cbMIDIIn_[p]->setCurrentIndex(v.inShown[p]);
    }
    for (std::size_t i = 0; i < kLockBoxes.size(); ++i) {
        setChecked(lockBoxes_[i], v.lockOn[i]);
        lockBoxes_[i]->setEnabled(v.lockEnabled[i]);
    }
    setChecked(chkTrigs_, v.TriggersOff);
    setChecked(chkProgChg_, v.RunPrgChg);
    {
        const QSignalBlocker block(cbChan_);
        cbChan_->setCurrentIndex(v.RunPrgChgChan);
    }
    // The button with the mode's id is checked; in the exclusive group this clears the other two.
    setChecked(Option1_->button(v.syncMode), true);
    setChecked(Option2_->button(v.remoteMode), true);

    // The signal goes out only when the lock state differs from the one last shown, not on every
    // refresh.
    if (v.pageChangeLocked != pageLockShown_) {
        pageLockShown_ = v.pageChangeLocked;
        emit pageChangeLocked(pageLockShown_);
    }
    // The same applies to program change: listeners hear only of a changed value.
    if (v.RunPrgChg != progChgShown_) {
        progChgShown_ = v.RunPrgChg;
        emit programChangeSnapshotsChanged(progChgShown_);
    }
}

// The text boxes are written only when the program sets their values, never while the user types.
void ops::showTexts(const View& v) {
    bxRanSeed_->setText(QString::number(v.RanSeed));
    bxWholeDelay_->setText(QString::number(v.WholeDelay));
    txLatency_->setText(QString::number(v.Latency));
    txAbsClk_[0]->setText(QString::number(v.AbsClockA));
    txAbsClk_[1]->setText(QString::number(v.AbsClockB));
}

void ops::patchSettingsApplied() {
    // The patch's locks are applied at once, while the showing is queued and runs later on the
    // window thread.
    Options::ApplyPatchLocks(engine_);
    QMetaObject::invokeMethod(
        this,
        [this] {
            const View v = refresh();
            // Besides refresh's widgets, only the two absolute-clock boxes are rewritten; the
            // other number boxes keep their text.
            txAbsClk_[0]->setText(QString::number(v.AbsClockA));
            txAbsClk_[1]->setText(QString::number(v.AbsClockB));
        },
        Qt::QueuedConnection);
}

void ops::clearPageLocks() {
    change([&] { Options::ClearPageLocks(engine_); });
}

void ops::midiDeviceError(const QString& title, const QString& description) {
    refresh();
    // During startup a device error brings up this window in place of a message box.
    if (startingUp_) {
        show();
        raise();
        return;
    }
    // The warning's parent is this window when it is visible, otherwise the main window.
    QMessageBox::warning(isVisible() ? this : parentWidget(), title, description);
}

void ops::showMidiOptions() {
    refresh();
    show();
    raise();
}

// ---- buttons -----------------------------------------------------------------------------------

void ops::cmdClearPatches_Click() {
    // Nothing is lost by a slip of the Enter key: Cancel is the default answer.
    const QString question = QStringLiteral("Erase all Snapshots - This cannot be undone - Are you sure?");
    const auto answer =
        QMessageBox::question(this, kTitle, question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok) return;
    // erasingSnapshots goes out before the engine changes and snapshotsErased after, so listeners
    // can bracket the erase.
    emit erasingSnapshots();
    change([&] { Options::EraseSnapshots(engine_); });
    emit snapshotsErased();
}

void ops::ChooseBackColor() {
    const QColor chosen = QColorDialog::getColor(backColor_, this, QStringLiteral("Background Color"));
    // An invalid colour means the dialog was cancelled, and nothing changes.
    if (!chosen.isValid()) return;
    backColor_ = chosen;
    showBackColor();
    emit backColorChosen(chosen);
}

void ops::showBackColor() {
    QPixmap swatch(PicBtn1_->iconSize());
    swatch.fill(backColor_);
    QPainter p(&swatch);
    p.setPen(QColor(60, 60, 60));
    // The rectangle is pulled in by one pixel so its right and bottom edges fall inside the
    // swatch.
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    p.end();
    PicBtn1_->setIcon(QIcon(swatch));
}

void ops::ChooseStartDir() {
    fStartDir dialog(settings_, QDir::currentPath(), this);
    // The dialog runs modally on the program's settings, starting from the current directory.
    dialog.exec();
}

}  // namespace veltmark
