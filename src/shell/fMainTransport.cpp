// The main window's toolbar strip: file buttons, snapshots, tempo, lamps, transport and the save lamp.
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Snapshots.h"
#include "engine/SystemSources.h"
#include "gui/widgets/Led.h"
#include "shell/Composer.h"
#include "shell/Version.h"
#include "shell/fMain.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark {

namespace {

// The slider's tracking is off, yet a move during a drag is applied at once when it lies more than
// this many BPM from the clock's tempo. At 120, a drag to 124 waits for the release, while a drag
// to 125 is applied immediately.
constexpr int kSliderStepIgnored = 4;  // while dragging, smaller moves of the tempo slider wait for the release

// The save lamp's three pictures: unchanged, changed with the save warning on, changed with it off.
QPixmap lampPicture(int state) {
    // The index is state - 1, clamped: 1 is green, 2 red and 3 yellow. A state below 1 draws green
    // and one above 3 draws yellow.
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

// The main window's lamps, in the order of Lamp.
struct LampLook {
    const char* tip;
    QColor lit;
};
// onLamp indexes lamps_ by the Lamp value, so this order must follow Lamp. Each lamp's unlit
// colour is its lit colour darkened.
const LampLook kLamps[4] = {{"1/4 Note Tempo", QColor(60, 220, 60)},
                            {"Timing Error", QColor(240, 60, 40)},
                            {"MIDI Output", QColor(255, 200, 40)},
                            {"MIDI Input", QColor(80, 170, 255)}};

}  // namespace

// buildTransportControls and buildPageControls add their widgets in the middle of the strip, so
// the order of calls here is the order on screen. The save lamp comes last, and its events pass
// through the window's eventFilter.
void fMain::buildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(18, 18));
    QStyle* st = style();
    bar->addAction(st->standardIcon(QStyle::SP_FileIcon), QStringLiteral("New"), this, &fMain::mnuFileNew_Click);
    bar->addAction(st->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Open"), this, &fMain::mnuFileOpen_Click);
    bar->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save"), this, &fMain::mnuFileSave_Click);
    bar->addAction(st->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Help"), this, &fMain::doMainHelp);
    composerButton_ = bar->addAction(st->standardIcon(QStyle::SP_MediaSeekForward),
                                     QStringLiteral("Play Composer / Make MIDI File"), this, &fMain::composerClicked);
    composerButton_->setCheckable(true);
    bar->addSeparator();
    // Both snapshot buttons pause the composer for the store and let it go on afterwards.
    bar->addAction(st->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("New Snapshot"), this, [this] {
        composer_->ComposerOffTempIf();
        StoreNewSnapshot();
        composer_->ComposerOnIf();
    });
    bar->addAction(st->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Update Snapshot"), this, [this] {
        composer_->ComposerOffTempIf();
        StoreCurrentSnapshot();
        composer_->ComposerOnIf();
    });

    snapshotUpDown_ = new QSpinBox(bar);
    snapshotUpDown_->setToolTip(QStringLiteral("Next/Previous Snapshot"));
    snapshotUpDown_->setFixedWidth(18);
    // The range stays at 0..0 until ResetPatchList sets it from the snapshot count.
    snapshotUpDown_->setRange(0, 0);
    bar->addWidget(snapshotUpDown_);
    snapshotCombo_ = new QComboBox(bar);
    snapshotCombo_->setEditable(true);
    snapshotCombo_->setToolTip(QStringLiteral("Name of Snapshot"));
    snapshotCombo_->setMinimumContentsLength(24);
    snapshotCombo_->setInsertPolicy(QComboBox::NoInsert);
    bar->addWidget(snapshotCombo_);
    // setCurrentIndex does not emit activated, so the up-down emits it by hand; this loads the
    // snapshot the same way a pick in the list does. A value the combo already shows is ignored.
    connect(snapshotUpDown_, &QSpinBox::valueChanged, this, [this](int value) {
        if (value == snapshotCombo_->currentIndex()) return;
        snapshotCombo_->setCurrentIndex(value);
        emit snapshotCombo_->activated(value);
    });
    connect(snapshotCombo_, &QComboBox::activated, this, [this](int index) {
        {
            std::lock_guard lock(engine_.mutex);
            // The chosen index becomes the current snapshot before SetNewPatch runs and rebuilds
            // the list.
            engine_.timers.CurrentSnapshot = static_cast<std::int16_t>(index);
        }
        SetNewPatch();
    });
    bar->addSeparator();
    buildTransportControls(bar);
    bar->addSeparator();
    buildPageControls(bar);
    bar->addSeparator();
    saveLamp_ = new QLabel(bar);
    saveLamp_->setToolTip(QStringLiteral(
        "Click to remove File Save warning (yellow), click again to restore warning (red)."));
    saveLamp_->setPixmap(lampPicture(1));
    saveLamp_->installEventFilter(this);
    bar->addWidget(saveLamp_);
}

void fMain::buildTransportControls(QToolBar* bar) {
    cpuBox_ = new QLineEdit(bar);
    cpuBox_->setReadOnly(true);
    cpuBox_->setToolTip(QStringLiteral("CPU Usage"));
    cpuBox_->setFixedWidth(34);
    cpuBox_->setAlignment(Qt::AlignRight);
    cpuBoxAction_ = bar->addWidget(cpuBox_);

    tempoUpDown_ = new QSpinBox(bar);
    tempoUpDown_->setToolTip(QStringLiteral("Change Tempo"));
    // showTempo later lowers the maximum to the clock's tempo limit.
    tempoUpDown_->setRange(kMinTempo, kTempoLimit);
    tempoUpDown_->setValue(120);
    bar->addWidget(tempoUpDown_);
    tempoSlider_ = new QSlider(Qt::Horizontal, bar);
    tempoSlider_->setToolTip(QStringLiteral("Tempo in BPM"));
    tempoSlider_->setRange(kMinTempo, kTempoLimit);
    tempoSlider_->setValue(120);
    tempoSlider_->setFixedWidth(130);
    tempoSlider_->setTracking(false);  // the value is applied on release; large moves while dragging
    bar->addWidget(tempoSlider_);
    // With tracking off, the slider reports its value only on release, while the spin box reports
    // every step.
    connect(tempoUpDown_, &QSpinBox::valueChanged, this, &fMain::SetNewTempo);
    connect(tempoSlider_, &QSlider::valueChanged, this, &fMain::SetNewTempo);
    connect(tempoSlider_, &QSlider::sliderMoved, this, [this](int value) {
        int tempo = 0;
        {
            std::lock_guard lock(engine_.mutex);
            tempo = engine_.timers.Tempo;
        }
        // The move is compared with the clock's tempo, not with the slider's last position. So a
        // slow drag in one-BPM steps is applied once it has drifted five BPM from the last applied
        // value.
        if (std::abs(value - tempo) > kSliderStepIgnored) SetNewTempo(value);
    });

    auto* lampBox = new QWidget(bar);
    auto* lampGrid = new QGridLayout(lampBox);
    lampGrid->setContentsMargins(2, 0, 2, 0);
    lampGrid->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        lamps_[i] = new Led(lampBox, kLamps[i].lit.darker(350), kLamps[i].lit);
        lamps_[i]->setToolTip(QString::fromLatin1(kLamps[i].tip));
        lamps_[i]->setFixedSize(10, 10);
        // The lamps sit in two rows by two columns: tempo and timing in the first column, MIDI out
        // and MIDI in in the second.
        lampGrid->addWidget(lamps_[i], i % 2, i / 2);
    }
    bar->addWidget(lampBox);

    QStyle* st = style();
    allNotesOff_ = bar->addAction(st->standardIcon(QStyle::SP_MediaVolumeMuted), QStringLiteral("All Notes Off"));
    allNotesOff_->setCheckable(true);
    connect(allNotesOff_, &QAction::toggled, this, &fMain::allNotesOffToggled);
    runStop_ = bar->addAction(st->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Run/Stop"));
    runStop_->setCheckable(true);
    connect(runStop_, &QAction::toggled, this, &fMain::runStopToggled);
    slidersButton_ = bar->addAction(st->standardIcon(QStyle::SP_TitleBarUnshadeButton), QStringLiteral("Floating Control"));
    slidersButton_->setCheckable(true);
}

// ---- tempo -------------------------------------------------------------------------------------

// The controls show the tempo the clock took at once; a change made elsewhere (a module, the Options
// window) reaches them through the engine's tempo notice.
void fMain::SetNewTempo(int t) {
    {
        std::lock_guard lock(engine_.mutex);
        engine_.clock.SetTempo(t);
    }
    showTempo();
}

// The controls show the clock's tempo; their values are set before a smaller maximum could clip them.
void fMain::showTempo() {
    int tempo = 120;
    int limit = kTempoLimit;
    {
        std::lock_guard lock(engine_.mutex);
        tempo = engine_.timers.Tempo;
        limit = engine_.clock.tempoLimit();
    }
    // Signals are blocked so that writing the values back does not call SetNewTempo again through
    // the valueChanged connections.
    const QSignalBlocker b1(tempoUpDown_);
    const QSignalBlocker b2(tempoSlider_);
    tempoUpDown_->setValue(tempo);
    tempoSlider_->setValue(tempo);
    tempoUpDown_->setMaximum(limit);
    tempoSlider_->setMaximum(limit);
}

// ---- snapshots ---------------------------------------------------------------------------------

void fMain::SetNewPatch() {
    {
        std::lock_guard lock(engine_.mutex);
        // Snapshots::SetNewPatch runs under the lock; the list is then rebuilt from the engine's
        // snapshot names.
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
        // The new snapshot takes the combo's edit text as its name. A false result leaves the list
        // as it was and shows the limit message instead.
        stored = Snapshots::StoreNewSnapshot(engine_, snapshotCombo_->currentText().toStdString());
    }
    if (!stored) {
        QMessageBox::information(this, QString::fromLatin1(kProgramTitle), QStringLiteral(" Can't make more patches."));
        return;
    }
    ResetPatchList();
}

void fMain::StoreCurrentSnapshot() {
    {
        std::lock_guard lock(engine_.mutex);
        // Snapshot 0 is always stored as AutoSave, whatever the combo shows; every other snapshot
        // takes the typed name.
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
        // When there are no snapshots, the current index is forced back to 0 in the engine as
        // well.
        if (timers.SnapshotCount == 0) timers.CurrentSnapshot = 0;
        current = timers.CurrentSnapshot;
    }
    // Without blocking, setValue below would run the up-down's handler, which emits activated and
    // would load a snapshot while the list is only being shown.
    const QSignalBlocker comboBlock(snapshotCombo_);
    const QSignalBlocker upDownBlock(snapshotUpDown_);
    snapshotCombo_->clear();
    snapshotCombo_->addItems(names);
    // An empty list shows AutoSave, the name snapshot 0 gets when it is stored.
    if (names.isEmpty())
        snapshotCombo_->setEditText(QStringLiteral("AutoSave"));
    else
        snapshotCombo_->setCurrentIndex(current);
    // The range is never smaller than 0..0: three snapshots give 0 to 2, and none gives 0 to 0.
    snapshotUpDown_->setRange(0, std::max<int>(0, names.size() - 1));
    snapshotUpDown_->setValue(current);
}

// ---- transport and lamps -----------------------------------------------------------------------

void fMain::allNotesOffToggled(bool pressed) {
    // Pressing mutes MIDI output and then sends the note-offs with the lock released. Releasing
    // unmutes and resets the clocks.
    if (pressed) {
        {
            std::lock_guard lock(engine_.mutex);
            engine_.midiOut.MidiOutMute = true;
        }
        // It takes the lock for each burst and lets go during its pauses.
        engine_.midiOut.AllNotesOff();
        return;
    }
    std::lock_guard lock(engine_.mutex);
    engine_.midiOut.MidiOutMute = false;
    engine_.clock.ResetClocks();
}

void fMain::runStopToggled(bool pressed) {
    std::lock_guard lock(engine_.mutex);
    auto& bus = engine_.modLists.ValueBus;
    // The Run and Stop sources are always opposites, 127 and 0. User functions see the state
    // through RunVar as 1.0 or 0.0.
    bus[Source::Run] = pressed ? 127 : 0;
    bus[Source::Stop] = pressed ? 0 : 127;
    userfunc::UserFunctions& library = engine_.state<userfunc::UserFunctions>();
    library.parser.ucSetVariableValueDbl(library.RunVar, pressed ? 1.0 : 0.0);
    if (pressed) {
        const std::int32_t flags = engine_.timers.SysFlags;
        // On start, PlayResets resets the clocks at once and takes precedence; ResetModules alone
        // only marks a reset as pending.
        if (flags & SysFlag::PlayResets)
            engine_.clock.ResetClocks();
        else if (flags & SysFlag::ResetModules)
            engine_.timers.ResetPending = true;
    }
    // Remote MIDI gets Begin on start and Stop on stop.
    engine_.midiOut.SendMidiRemote(pressed ? Source::Begin : Source::Stop);
}

// Switching the composer stores snapshot 0 but is no change of the patch the user would be asked about.
void fMain::composerClicked() {
    // PatchChanged is read first and written back last, so switching the composer leaves the
    // changed state exactly as it found it.
    bool changed = false;
    {
        std::lock_guard lock(engine_.mutex);
        changed = engine_.utilities.PatchChanged;
    }
    {
        const QSignalBlocker block(composerButton_);
        // The click has already toggled the button. It is put back to the composer's present
        // state, with its signal blocked, before ComposerOnOff does the switching.
        composerButton_->setChecked(composer_->ComposerIsOn());
    }
    composer_->ComposerOnOff();
    std::lock_guard lock(engine_.mutex);
    engine_.utilities.SetModified(changed);
}

// The Lamp value is used directly as the index into lamps_, 0 to 3.
void fMain::onLamp(Lamp lamp, bool on) { lamps_[static_cast<int>(lamp)]->setLit(on); }

void fMain::onSaveStateChanged(int state) { saveLamp_->setPixmap(lampPicture(state)); }

// A pending change becomes ChangedSinceSave, and then the warning flips. Once there was a change,
// PatchChanged follows the warning, so with the warning off CheckSaveChanges asks nothing. For a
// changed patch, one click gives yellow and no question; a second click gives red and brings the
// question back. With no change since the save, only the flag flips and the lamp stays as it is.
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

}  // namespace veltmark
