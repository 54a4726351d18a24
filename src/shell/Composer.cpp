/*
 * Hosts the play-list composer window: a tool window with transport buttons, a recording lamp, the
 * snapshot and step lists, a measures field and three MIDI player buttons. Every user action goes
 * through act(), which runs a ComposerTransport call under the engine mutex and then redraws; a 33
 * ms display timer also redraws whenever the transport's revision or the snapshot names change.
 * Widgets are written only from copies taken under the lock. Running a player stops the engine's
 * timers and MIDI and hides the windows; a 100 ms poll restores all of it when the player process
 * ends.
 */
#include "shell/Composer.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <filesystem>
#include <mutex>

#include "engine/ComposerPlayList.h"
#include "engine/Engine.h"
#include "engine/ProgramVersion.h"
#include "engine/Snapshots.h"
#include "gui/Desktop.h"
#include "gui/widgets/Led.h"

namespace veltmark {
namespace {

// Message boxes use the program title.
const QString kTitle = QString::fromLatin1(kProgramTitle);
// Where the window opens, from the main window's top left corner (twips).
constexpr int kLeftTwips = 90;
constexpr int kTopTwips = 990;
// About 30 redraw checks a second while the window is shown.
constexpr int kDisplayMs = 33;
constexpr int kPlayerPollMs = 100;
// The default recording name. The constructor joins it to the user's data folder, and the desktop
// lookup uses it as a file-type hint.
const char* const kRecordFile = "temp.mid";
// Tool tips of the three player buttons by index: 0 is the desktop's default player, 1 and 2 are
// the custom ones.
const char* const kPlayerTips[3] = {"Run Default MIDI Player", "Run Custom MIDI Player; Right click to change.",
                                    "Run Custom MIDI Player; Right click to change."};

// A red disc on a transparent 16 x 16 pixmap, used as the record button's icon.
QIcon recordIcon() {
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QRectF(3, 3, 10, 10));
    return QIcon(pix);
}

// These buttons are checkable so that redraw can show the transport's pressed state. A click
// toggles the check, and the redraw that follows sets it back from the transport.
QToolButton* transportButton(QWidget* parent, const char* name, const QString& tip, const QIcon& icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setIcon(icon);
    b->setCheckable(true);
    b->setAutoRaise(true);
    return b;
}

QPushButton* commandButton(QWidget* parent, const char* name, const QString& text, const QString& tip = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// Shows a list's lines, rebuilding it only when they changed, with `row` highlighted.
void showLines(QListWidget* list, QStringList& shown, const QStringList& lines, int row) {
    // Blocking signals keeps clear(), addItems() and setCurrentRow() from emitting
    // currentRowChanged, which would otherwise choose a snapshot or step as if the user had.
    const QSignalBlocker block(list);
    // The list is rebuilt only when its lines differ, so a redraw caused by other changes leaves
    // the list and its scroll position alone.
    if (lines != shown) {
        list->clear();
        list->addItems(lines);
        shown = lines;
    }
    // A row beyond the list, such as a highlight past the last line, clears the highlight (-1).
    list->setCurrentRow(row < list->count() ? row : -1);
}

}  // namespace

// Runs f under the engine mutex and returns its result. redrawAfter is declared before the lock,
// so it is destroyed after the lock is released; this matters because redraw locks the same
// std::mutex again. The redraw also runs when f throws.
template <class F>
auto Composer::act(F f) {
    struct Redraw {
        Composer* window;
        ~Redraw() { window->redraw(); }
    } redrawAfter{this};
    std::lock_guard lock(engine_.mutex);
    return f();
}

// Qt::Tool makes a separate tool window owned by the main window. player_ starts as an idle
// PlayerProcess and is only ever replaced, so it is never null.
Composer::Composer(Engine& engine, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), engine_(engine), transport_(engine), displayTimer_(new QTimer(this)),
      player_(std::make_unique<PlayerProcess>()), Timer1(new QTimer(this)),
      defaultPlayer_(new QFutureWatcher<PlayerCommand>(this)) {
    setWindowTitle(QStringLiteral("Play List Composer"));
    buildWindow();
    // The offset is in twips; dividing by kTwipsPerPixel converts it to pixels.
    if (mainWindow)
        move(mainWindow->pos() + QPoint(kLeftTwips, kTopTwips) / kTwipsPerPixel);
    {
        std::lock_guard lock(engine_.mutex);
        MidiRecorder& recorder = engine_.midiRecorder;
        // Until the options choose another, a recording goes to the user's data folder.
        const std::filesystem::path& folder = engine_.folders.user;
        // Only fills in a name the options left empty, and only when a user folder is known; a
        // failure to create the folder is ignored here.
        if (recorder.RecordFileName.empty() && !folder.empty()) {
            std::error_code ignored;
            std::filesystem::create_directories(folder, ignored);
            recorder.RecordFileName = (folder / kRecordFile).string();
        }
        // Until something is saved, the player is handed the recording itself.
        if (recorder.LastMidiFile.empty()) recorder.LastMidiFile = recorder.RecordFileName;
    }
    // The check locks the mutex and redraws only when something shown has changed.
    connect(displayTimer_, &QTimer::timeout, this, [this] {
        if (changedSinceShown()) redraw();
    });
    connect(Timer1, &QTimer::timeout, this, &Composer::Timer1_Timer);
    // The desktop lookup started by FindDefaultPlayer reports back here, on the window thread.
    connect(defaultPlayer_, &QFutureWatcher<PlayerCommand>::finished, this, &Composer::TakeDefaultPlayer);
    // Shows the names of the players known at start, clearing any whose program is gone.
    ShowPlayerNames();
    WakeUp();
}

Composer::~Composer() = default;

void Composer::buildWindow() {
    QStyle* st = style();
    btnPlay = transportButton(this, "btnPlay", QStringLiteral("Play"), st->standardIcon(QStyle::SP_MediaPlay));
    btnStop = transportButton(this, "btnStop", QStringLiteral("Stop/Reset"), st->standardIcon(QStyle::SP_MediaStop));
    btnPause = transportButton(this, "btnPause", QStringLiteral("Pause"), st->standardIcon(QStyle::SP_MediaPause));
    btnRecord = transportButton(this, "btnRecord", QStringLiteral("Record"), recordIcon());
    LEDRecording = new Led(this);
    LEDRecording->setObjectName(QStringLiteral("LEDRecording"));
    LEDRecording->setToolTip(QStringLiteral("Recording"));
    LEDRecording->setFixedSize(12, 12);
    connect(btnPlay, &QToolButton::clicked, this, &Composer::btnPlay_Click);
    connect(btnStop, &QToolButton::clicked, this, &Composer::btnStop_Click);
    connect(btnPause, &QToolButton::clicked, this, &Composer::btnPause_Click);
    // Record has no forwarding method and calls the transport directly through act.
    connect(btnRecord, &QToolButton::clicked, this, [this] { act([this] { transport_.btnRecord_Click(); }); });

    btnSave = commandButton(this, "btnSave", QStringLiteral("Save MIDI File"));
    connect(btnSave, &QPushButton::clicked, this, &Composer::SaveMidiFileAs);
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = commandButton(this, "btnPlayers", QString(), QString::fromLatin1(kPlayerTips[i]));
        b->setObjectName(QStringLiteral("btnPlayers%1").arg(i));
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // A left click runs the player; the context-menu request acts as a right click, which
        // chooses a different program.
        connect(b, &QPushButton::clicked, this, [this, i] { playerButton(i, Qt::LeftButton); });
        connect(b, &QPushButton::customContextMenuRequested, this, [this, i] { playerButton(i, Qt::RightButton); });
        btnPlayers[i] = b;
    }
    btnShowLists = new QToolButton(this);
    btnShowLists->setObjectName(QStringLiteral("btnShowLists"));
    btnShowLists->setToolTip(QStringLiteral("Close/Open Play List"));
    btnShowLists->setArrowType(Qt::RightArrow);
    btnShowLists->setCheckable(true);
    // Checked means the lists are closed, hence the inversion.
    connect(btnShowLists, &QToolButton::toggled, this, [this](bool closed) { showPlayList(!closed); });
    QPushButton* cmdExit = commandButton(this, "cmdExit", QStringLiteral("Exit"));
    connect(cmdExit, &QPushButton::clicked, this, &Composer::ComposerOff);

    auto* transport = new QGridLayout;
    transport->addWidget(btnPlay, 0, 0);
    transport->addWidget(btnStop, 0, 1);
    transport->addWidget(btnPause, 1, 0);
    transport->addWidget(btnRecord, 1, 1);
    auto* lamp = new QHBoxLayout;
    lamp->addWidget(LEDRecording);
    lamp->addWidget(btnShowLists);
    auto* side = new QVBoxLayout;
    side->addLayout(transport);
    side->addLayout(lamp);
    side->addWidget(btnSave);
    for (QPushButton* b : btnPlayers) side->addWidget(b);
    side->addStretch();
    side->addWidget(cmdExit);

    listPanel_ = new QWidget(this);
    List1 = new QListWidget(listPanel_);
    List1->setObjectName(QStringLiteral("List1"));
    // Wide enough for a snapshot name plus a few characters of margin.
    List1->setMinimumWidth(List1->fontMetrics().averageCharWidth() * (kSnapshotNameLength + 4));
    List2 = new QListWidget(listPanel_);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The step list uses a fixed-pitch font, sized to show 36 characters of a step line.
    List2->setMinimumWidth(List2->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('0'))));
    // A click on the highlighted row chooses it again; moving the highlight by keys chooses too.
    auto chooseSnapshot = [this] { act([this, s = List1->currentRow()] { transport_.ChooseSnapshot(s); }); };
    auto chooseStep = [this] { act([this, s = List2->currentRow()] { transport_.ChooseStep(s); }); };
    connect(List1, &QListWidget::itemClicked, this, chooseSnapshot);
    connect(List1, &QListWidget::currentRowChanged, this, chooseSnapshot);
    // A double click adds a step, the same as the Add button.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { edit(&ComposerTransport::Add); });
    connect(List2, &QListWidget::itemClicked, this, chooseStep);
    connect(List2, &QListWidget::currentRowChanged, this, chooseStep);

    struct Command {
        const char* name;
        const char* text;
        const char* tip;
        PlayListEdit (ComposerTransport::*command)();
    };
    // Each command button calls the transport member named in its row through edit(), which
    // reports a full list.
    static constexpr Command kCommands[] = {
        {"cmdAdd", "Add", "Add new snap", &ComposerTransport::Add},
        {"cmdInsert", "Insert", "Insert snap at highlight bar", &ComposerTransport::Insert},
        {"cmdDelete", "Delete", "Delete highlighted step", &ComposerTransport::Delete},
        {"cmdUp", "Up", "Move step up", &ComposerTransport::MoveUp},
        {"cmdDown", "Down", "Move step down", &ComposerTransport::MoveDown},
        {"cmdBegin", "Begin", "Mark Begin of Play", &ComposerTransport::MarkBegin},
        {"cmdEnd", "End", "Mark End of Play", &ComposerTransport::MarkEnd},
    };
    auto* commands = new QVBoxLayout;
    for (const Command& c : kCommands) {
        QPushButton* b = commandButton(listPanel_, c.name, QString::fromLatin1(c.text), QString::fromLatin1(c.tip));
        connect(b, &QPushButton::clicked, this, [this, command = c.command] { edit(command); });
        commands->addWidget(b);
    }
    txMeasures = new QLineEdit(listPanel_);
    txMeasures->setObjectName(QStringLiteral("txMeasures"));
    txMeasures->setMaximumWidth(50);
    // Both the button and Return in the field send the typed measures to the transport.
    QPushButton* btnUpdateMeasures = commandButton(listPanel_, "btnUpdateMeasures", QStringLiteral("Measures"),
                                                   QStringLiteral("Update Measures to Run/Record"));
    connect(btnUpdateMeasures, &QPushButton::clicked, this, &Composer::updateMeasures);
    connect(txMeasures, &QLineEdit::returnPressed, this, &Composer::updateMeasures);
    lbMeasures = new QLabel(listPanel_);
    lbMeasures->setObjectName(QStringLiteral("lbMeasures"));
    bxStep = new QLabel(listPanel_);
    bxStep->setObjectName(QStringLiteral("bxStep"));
    bxStep->setToolTip(QStringLiteral("Total Measures : Current Measure"));
    bxStep->setFrameShape(QFrame::StyledPanel);
    auto* measures = new QHBoxLayout;
    measures->addWidget(txMeasures);
    measures->addWidget(btnUpdateMeasures);
    measures->addWidget(lbMeasures);
    measures->addStretch();
    measures->addWidget(bxStep);
    commands->addStretch();

    auto* lists = new QHBoxLayout;
    lists->addWidget(List1, 2);
    lists->addWidget(List2, 3);
    lists->addLayout(commands);
    auto* panel = new QVBoxLayout(listPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(lists);
    panel->addLayout(measures);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(listPanel_, 1);
    // The full window size of 7800 x 3450 twips, converted to pixels before the lists are
    // collapsed.
    resize(7800 / kTwipsPerPixel, 3450 / kTwipsPerPixel);
    // The window opens small, showing only the transport.
    btnShowLists->setChecked(true);
}

// adjustSize shrinks the window to fit the visible widgets; when the lists show, the window is
// widened back to at least the full 7800 twips.
void Composer::showPlayList(bool shown) {
    listPanel_->setVisible(shown);
    btnShowLists->setArrowType(shown ? Qt::LeftArrow : Qt::RightArrow);
    adjustSize();
    if (shown) resize(std::max(width(), 7800 / kTwipsPerPixel), height());
}

// ---- for the main window ---------------------------------------------------------------------------

bool Composer::ComposerIsOn() const {
    // Read under the engine mutex, like all transport state.
    std::lock_guard lock(engine_.mutex);
    return transport_.ComposerIsOn;
}

// Switching on first applies doPatchAuto and reports a recalled snapshot under the lock. It then
// calls ComposerOn, which takes the lock itself, so the lock must be released before that call
// because std::mutex is not recursive.
void Composer::ComposerOnOff() {
    if (ComposerIsOn()) {
        ComposerOff();
        return;
    }
    {
        std::lock_guard lock(engine_.mutex);
        Snapshots::doPatchAuto(engine_);
        engine_.observer().snapshotRecalled();
    }
    ComposerOn();
}

void Composer::ComposerOn() {
    act([this] { transport_.ComposerOn(); });
    show();
    raise();
    emit switchedOn(true);
}

void Composer::ComposerOff() {
    // Asked before locking; with no runStopPressed set, false is passed.
    const bool runStop = runStopPressed && runStopPressed();
    act([this, runStop] { transport_.ComposerOff(runStop); });
    hide();
    emit switchedOn(false);
}

// Marks the composer as only temporarily off, after ComposerOff has released the mutex;
// ComposerOnIf reads the mark to switch it back on.
void Composer::ComposerOffTempIf() {
    if (!ComposerIsOn()) return;
    ComposerOff();
    std::lock_guard lock(engine_.mutex);
    transport_.ComposerTempOff = true;
}

// Switches on only when ComposerOffTempIf turned the composer off. The mark is read under the
// lock, and ComposerOn is called after the lock is released.
void Composer::ComposerOnIf() {
    bool wasOn = false;
    {
        std::lock_guard lock(engine_.mutex);
        wasOn = transport_.ComposerTempOff;
    }
    if (wasOn) ComposerOn();
}

// Each transport click runs under the mutex and redraws at once, without waiting for the display
// timer.
void Composer::btnPlay_Click() { act([this] { transport_.btnPlay_Click(); }); }
void Composer::btnStop_Click() { act([this] { transport_.btnStop_Click(); }); }
void Composer::btnPause_Click() { act([this] { transport_.btnPause_Click(); }); }
void Composer::WakeUp() { act([this] { transport_.WakeUp(); }); }

// ---- the lists ------------------------------------------------------------------------------------

void Composer::edit(PlayListEdit (ComposerTransport::*command)()) {
    // act hands back the transport's answer; only ListFull is reported, naming the kPlayListSteps
    // limit.
    if (act([this, command] { return (transport_.*command)(); }) == PlayListEdit::ListFull)
        QMessageBox::information(this, kTitle, QStringLiteral("The play list holds %1 steps at most.").arg(kPlayListSteps));
}

void Composer::updateMeasures() {
    // The field's text is copied before the lock is taken. Selecting it afterwards lets the next
    // number typed replace it.
    act([this, text = txMeasures->text().toStdString()] { transport_.UpdateMeasures(text); });
    txMeasures->selectAll();
    txMeasures->setFocus();
}

// Copies everything shown under the lock, then writes the widgets with the lock released, so no
// widget call runs while the engine mutex is held.
void Composer::redraw() {
    QStringList lines;
    QStringList snapshots;
    struct {
        bool play, pause, stop, record, lamp;
        int step, snapshot;
        std::int32_t measures, total, position;
    } shown{};
    {
        std::lock_guard lock(engine_.mutex);
        const PlayList& list = engine_.settings.playList;
        const Timers& timers = engine_.timers;
        // Gives SongSteps + 1 lines, for k from 0 to SongSteps inclusive.
        for (int k = 0; k <= list.SongSteps; ++k) lines << QString::fromStdString(PlayListLine(list, k, timers));
        for (int s = 0; s < timers.SnapshotCount; ++s) snapshots << QString::fromStdString(timers.SnapshotNames[s]);
        const ComposerTransport& t = transport_;
        shown = {t.playPressed,   t.pausePressed,      t.stopPressed,   t.RecordArmed,   t.recordingLamp,
                 t.HighlightStep, t.HighlightSnapshot, t.MeasuresShown, t.TotalMeasures, t.PositionShown};
        // Recording the revision shown lets changedSinceShown skip redraws until the transport
        // changes again.
        shownRevision_ = t.revision;
    }
    btnPlay->setChecked(shown.play);
    btnPause->setChecked(shown.pause);
    btnStop->setChecked(shown.stop);
    btnRecord->setChecked(shown.record);
    LEDRecording->setLit(shown.lamp);
    showLines(List1, shownSnapshots_, snapshots, shown.snapshot);
    showLines(List2, shownLines_, lines, shown.step);
    lbMeasures->setText(QString::number(shown.measures));
    bxStep->setText(QStringLiteral("%1:%2").arg(shown.total).arg(shown.position));
}

// The composer's own changes count in its revision; snapshots also change through the main window.
bool Composer::changedSinceShown() const {
    // A change in the count already means a redraw. Otherwise the names are compared one by one
    // against shownSnapshots_, the copy that showLines last put in List1.
    std::lock_guard lock(engine_.mutex);
    if (transport_.revision != shownRevision_) return true;
    const Timers& timers = engine_.timers;
    if (timers.SnapshotCount != shownSnapshots_.size()) return true;
    for (int s = 0; s < timers.SnapshotCount; ++s)
        if (shownSnapshots_[s] != QString::fromStdString(timers.SnapshotNames[s])) return true;
    return false;
}

// ---- window ---------------------------------------------------------------------------------------

void Composer::closeEvent(QCloseEvent* event) {
    // The close is refused and the composer is switched off instead, so the window only hides and
    // can be switched on again.
    event->ignore();
    ComposerOff();
}

void Composer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The desktop lookup starts only on the first show; later shows return at once.
    FindDefaultPlayer();
    redraw();
    // Display checks run only while the window is visible; hideEvent stops them.
    displayTimer_->start(kDisplayMs);
}

void Composer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    displayTimer_->stop();
}

// ---- the recorded file and the players ------------------------------------------------------------

void Composer::SaveMidiFileAs() {
    QFileDialog dialog(this, QStringLiteral("Save MIDI File"), QString(), QStringLiteral("MIDI File (*.mid)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("mid"));
    // Cancelling, or accepting with no file, leaves everything as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SaveMidiFileTo(dialog.selectedFiles().front());
}

void Composer::SaveMidiFileTo(const QString& name) {
    QString recorded;
    {
        std::lock_guard lock(engine_.mutex);
        recorded = QString::fromStdString(engine_.midiRecorder.RecordFileName);
        // The chosen name becomes LastMidiFile, the file RunPlayer hands to a player, before the
        // copy is attempted.
        engine_.midiRecorder.LastMidiFile = name.toStdString();
    }
    const QFileInfo from(recorded);
    const QFileInfo to(name);
    // Saving onto the recording itself is skipped: either the file infos are equal, or both files
    // exist with the same canonical path, as through a link.
    if (from == to || (from.exists() && to.exists() && from.canonicalFilePath() == to.canonicalFilePath())) return;
    if (!CopyRecordedFile(recorded, name))
        QMessageBox::information(this, kTitle, QStringLiteral("File Save Error: ") + name);
}

// Asking the desktop runs helper programs, which takes long on a busy machine: it is done once, when the
// window first shows, and off the window thread.
void Composer::FindDefaultPlayer() {
    if (defaultPlayerAsked_) return;
    defaultPlayerAsked_ = true;
    QString recorded;
    {
        std::lock_guard lock(engine_.mutex);
        recorded = QString::fromStdString(engine_.midiRecorder.RecordFileName);
    }
    // The desktop knows the player by the kind of file, which the name tells.
    const QString file = recorded.isEmpty() ? QLatin1String(kRecordFile) : recorded;
    // The lookup runs on the global thread pool, and its result arrives through defaultPlayer_'s
    // finished signal.
    defaultPlayer_->setFuture(QtConcurrent::run([file] { return veltmark::FindDefaultPlayer(file); }));
}

void Composer::TakeDefaultPlayer() {
    // This is reached both from the finished signal and from playerButton after waiting. The
    // result is therefore taken only once, and only when the future has finished.
    if (defaultPlayerTaken_ || !defaultPlayer_->isFinished()) return;
    defaultPlayerTaken_ = true;
    const PlayerCommand found = defaultPlayer_->result();
    // An empty answer keeps whatever player 0 held.
    if (!found.empty()) MidiPlayers[0] = found;
    ShowPlayerNames();
}

void Composer::ShowPlayerNames() {
    for (int i = 0; i < 3; ++i) {
        // A player whose program no longer exists is forgotten, and its button is left blank.
        if (!MidiPlayers[i].empty() && !PlayerExists(MidiPlayers[i].program)) MidiPlayers[i] = {};
        btnPlayers[i]->setText(MidiPlayers[i].empty() ? QString() : PlayerName(MidiPlayers[i].program));
    }
}

void Composer::setCustomPlayers(const QString& first, const QString& second) {
    // Custom players come without arguments, and whitespace around the paths is trimmed.
    MidiPlayers[1] = {first.trimmed(), {}};
    MidiPlayers[2] = {second.trimmed(), {}};
    ShowPlayerNames();
}

void Composer::playerButton(int index, Qt::MouseButton button) {
    // The index is kept for ChooseCustomPlayer, which stores its choice in this slot.
    PlayerIndex = index;
    if (index == 0) {
        // The user asked for the desktop's player: its answer is worth the wait.
        FindDefaultPlayer();
        // Blocks the window thread until the desktop lookup ends; the lookup is started now if the
        // window never showed.
        defaultPlayer_->waitForFinished();
        TakeDefaultPlayer();
    }
    // A right click, or a player whose program is missing, opens the program chooser instead of
    // running a player.
    if (button != Qt::RightButton && PlayerExists(MidiPlayers[index].program))
        RunPlayer(index);
    else
        ChooseCustomPlayer();
}

void Composer::ChooseCustomPlayer() {
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Select MIDI Player/Sequencer"));
    if (chosen.isEmpty()) return;
    // A chosen file that PlayerExists rejects is refused with a message, and the slot is left
    // unchanged.
    if (!PlayerExists(chosen)) {
        QMessageBox::information(this, kTitle, QStringLiteral("Not a program: ") + chosen);
        return;
    }
    MidiPlayers[PlayerIndex] = {chosen, {}};
    ShowPlayerNames();
}

void Composer::RunPlayer(int index) {
    const PlayerCommand& player = MidiPlayers[index];
    // Only one player runs at a time; an empty or vanished program does nothing.
    if (playerRunning_ || player.empty() || !PlayerExists(player.program)) return;
    QString file;
    {
        std::lock_guard lock(engine_.mutex);
        // The player opens the ports itself.
        engine_.clock.StopTimers();
        engine_.midiOut.StopAllMIDI();
        file = QString::fromStdString(engine_.midiRecorder.LastMidiFile);
    }
    // The main window's state is saved before it is minimized and hidden; Timer1_Timer restores
    // exactly that state.
    if (QWidget* main = parentWidget()) {
        SavedMainState = main->windowState();
        main->setWindowState(SavedMainState | Qt::WindowMinimized);
        main->hide();
    }
    hide();
    playerRunning_ = true;
    // A fresh PlayerProcess is made for each run.
    player_ = std::make_unique<PlayerProcess>();
    // One that fails to start is found ended by the first poll, which gives everything back.
    player_->start(player, file);
    // The 100 ms poll is what notices the end of the player.
    Timer1->start(kPlayerPollMs);
}

void Composer::Timer1_Timer() {
    // Keeps polling while the player runs; once it ends, the poll stops before anything is
    // restored.
    if (player_->running()) return;
    Timer1->stop();
    playerRunning_ = false;
    if (QWidget* main = parentWidget()) {
        main->show();
        main->setWindowState(SavedMainState);
    }
    show();
    // MIDI restarts before the timers, the reverse of the order in which RunPlayer stopped them.
    std::lock_guard lock(engine_.mutex);
    engine_.midiOut.StartAllMIDI();
    engine_.clock.StartTimers();
}

}  // namespace veltmark
