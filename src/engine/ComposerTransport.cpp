/*
 * Runs the composer's transport and play-list view on top of the engine. The buttons set the
 * pressed flags, the Run and Stop bus values, the remote MIDI messages and the recorder. The
 * clock's whole-note hook counts down each step's measures and moves SongStep toward End. Both
 * hooks are installed under the engine lock by the constructor and removed by the destructor.
 * Window edits go to the play-list functions, then RefreshPlayList recomputes what is shown, and
 * every change bumps revision. The pressed flags double as re-entry guards, which lets Stop, Pause
 * and Record call one another without looping.
 */
#include "engine/ComposerTransport.h"

#include <algorithm>
#include <mutex>

#include "engine/ComposerPlayList.h"
#include "engine/Engine.h"
#include "engine/Snapshots.h"
#include "engine/SystemSources.h"

namespace veltmark {
namespace {

// MIDI input and output know the transport by the bus addresses of "~ Begin", "~ Run" and "~ Stop":
// received, Stop/Reset, Play and Pause; sent, Start (from the beginning), Continue and Stop.
constexpr std::int16_t kRemoteBegin = Source::Begin;
constexpr std::int16_t kRemoteRun = Source::Run;
constexpr std::int16_t kRemoteStop = Source::Stop;
constexpr std::uint8_t kHigh = 127;

}  // namespace

ComposerTransport::ComposerTransport(Engine& engine) : engine_(engine) {
    std::lock_guard lock(engine_.mutex);
    // Both callbacks capture this, so they must not outlive the object.
    engine_.clock.AdvanceComposerStep = [this] { AdvanceComposerStep(); };
    engine_.ownMidiHost.composerRemote = [this](std::int16_t value) { RemoteButtons(value); };
}

ComposerTransport::~ComposerTransport() {
    std::lock_guard lock(engine_.mutex);
    // Cleared under the lock so neither the clock nor MIDI input keeps a pointer to this object
    // once it is destroyed.
    engine_.clock.AdvanceComposerStep = nullptr;
    engine_.ownMidiHost.composerRemote = nullptr;
}

// ---- transport -------------------------------------------------------------------------------------

void ComposerTransport::btnPlay_Click() {
    if (playPressed) return;
    PlayList& list = engine_.settings.playList;
    auto& bus = engine_.modLists.ValueBus;
    engine_.clock.StopTimers();
    TransportRPS(true, false, false);
    setRunStop(true);
    bus[Source::End] = 0;
    // Set to -1 so that the first whole-note step increments it to measure 0.
    MeasureNumber = -1;
    storeAutoSnapshot();
    if (PlayFromBegin) {
        PlayFromBegin = false;
        list.SongStep = list.SongBegin;
        engine_.midiOut.SendMidiRemote(kRemoteBegin);
    } else {
        engine_.midiOut.SendMidiRemote(kRemoteRun);
    }
    // The first whole note counts down from the full length. A stored value of 3 gives
    // MeasuresLeft 4, shown as 4, 3, 2, 1 over four notes, and the fifth note moves on.
    MeasuresLeft = StepMeasures(list, list.SongStep);
    engine_.timers.RunBudget = RunBudgetOf(GetTotalMeasures());
    MeasuresShown = MeasuresLeft;
    PositionShown = list.SongStep;
    // Run is already high here, so the ChooseStep inside highlight returns at once. The snapshot
    // is therefore highlighted and recalled explicitly below.
    highlight(list.SongStep);
    HighlightSnapshot = list.SongSnapshot[list.SongStep];
    recallSnapshot(HighlightSnapshot);
    if (RecordArmed) {
        recordingLamp = true;
        engine_.midiRecorder.Recording = true;
    }
    // The clocks start from zero, so the next tick is the whole note that starts the first measure.
    engine_.clock.ResetClocks();
    ComposerStopped = false;
    ComposerPaused = false;
    ++revision;
}

void ComposerTransport::btnStop_Click() {
    if (stopPressed) return;
    // Read before anything changes. The btnRecord_Click below calls back into btnStop_Click, which
    // the stopPressed guard turns into a no-op, and then the recording is saved.
    const bool wasArmed = RecordArmed;
    TransportRPS(false, false, true);
    // Stop resets the position, so the next Play jumps to the Begin step.
    PlayFromBegin = true;
    setRunStop(false);
    engine_.midiOut.SendMidiRemote(kRemoteStop);
    ComposerStopped = true;
    ComposerPaused = false;
    if (wasArmed) {
        btnRecord_Click();
        engine_.midiRecorder.SaveMidiFile();
    }
    ++revision;
}

void ComposerTransport::btnPause_Click() {
    if (pausePressed) return;
    TransportRPS(false, true, false);
    // Unlike Stop, Pause lets the next Play continue from SongStep.
    PlayFromBegin = false;
    setRunStop(false);
    engine_.midiOut.SendMidiRemote(kRemoteStop);
    ComposerStopped = false;
    ComposerPaused = true;
    if (RecordArmed) {
        // Tells btnRecord_Click to disarm without pressing Stop; btnRecord_Click resets the flag
        // itself.
        PauseDisarm = true;
        btnRecord_Click();
    }
    ++revision;
}

void ComposerTransport::btnRecord_Click() {
    if (RecordArmed) {
        RecordArmed = false;
        engine_.midiRecorder.Recording = false;
        recordingLamp = false;
        if (!PauseDisarm) btnStop_Click();
        PauseDisarm = false;
    } else {
        // Stops first, which is a no-op when Stop is already down, so Record is only armed with
        // the list at rest.
        btnStop_Click();
        RecordArmed = true;
    }
    ++revision;
}

void ComposerTransport::RemoteButtons(std::int16_t ModVal) {
    // A remote Start resets, a remote Continue plays, and a remote Stop pauses, so a remote Stop
    // keeps the position.
    switch (ModVal) {
        case kRemoteBegin:
            btnStop_Click();
            break;
        case kRemoteRun:
            btnPlay_Click();
            break;
        case kRemoteStop:
            btnPause_Click();
            break;
        default:
            break;
    }
}

void ComposerTransport::TransportRPS(bool run, bool pause, bool stop) {
    playPressed = run;
    pausePressed = pause;
    stopPressed = stop;
}

void ComposerTransport::AdvanceComposerStep() {
    if (!ComposerIsOn) return;
    // Stopped and Paused re-apply their button on each whole note; while that button stays down
    // its guard makes the call a no-op.
    if (ComposerStopped) {
        btnStop_Click();
        return;
    }
    if (ComposerPaused) {
        btnPause_Click();
        return;
    }
    // Program changes choose the snapshots instead.
    if (engine_.midiIn.RunPrgChg) return;

    PlayList& list = engine_.settings.playList;
    auto& bus = engine_.modLists.ValueBus;
    ++revision;
    ++MeasureNumber;
    // While playing, the position field shows the measure number instead of the step.
    PositionShown = MeasureNumber;
    // Example: Begin 0, End 1, step 0 lasting 2 measures and step 1 lasting 1. Notes one and two
    // count step 0 down to 0. Note three moves to step 1 with MeasuresLeft 0 and End high. Note
    // four stops.
    if (MeasuresLeft != 0) {
        --MeasuresLeft;
        highlight(list.SongStep);
        HighlightSnapshot = list.SongSnapshot[list.SongStep];
        // Shows the measures left, counting the current one.
        MeasuresShown = MeasuresLeft + 1;
        if (list.SongStep == list.SongBegin) bus[Source::Begin] = kHigh;
        return;
    }
    // Once past End, or once RunBudget is zero, the list stops instead of advancing.
    if (list.SongStep < list.SongEnd && engine_.timers.RunBudget != 0) {
        ++list.SongStep;
        bus[Source::Begin] = list.SongStep == list.SongBegin ? kHigh : 0;
        bus[Source::End] = list.SongStep == list.SongEnd ? kHigh : 0;
        // The measure that starts now is the step's first.
        MeasuresLeft = StepMeasures(list, list.SongStep) - 1;
        highlight(list.SongStep);
        MeasuresShown = MeasuresLeft + 1;
        const int snapshot = list.SongSnapshot[list.SongStep];
        // Consecutive steps that share a snapshot keep sounding without a recall.
        if (snapshot != engine_.timers.CurrentSnapshot) {
            HighlightSnapshot = snapshot;
            recallSnapshot(snapshot);
        }
        return;
    }
    btnStop_Click();
    // Cleared after the stop, so End stays high through the last step and drops only when playback
    // ends.
    bus[Source::End] = 0;
}

void ComposerTransport::ComposerOn() {
    ComposerIsOn = true;
    ComposerTempOff = false;
    // Run resumes only when neither Pause nor Stop is down, so switching on never starts a stopped
    // list.
    setRunStop(!pausePressed && !stopPressed);
    WakeUp();
}

void ComposerTransport::ComposerOff(bool runStopPressed) {
    ComposerIsOn = false;
    // A list playing when switched off is paused, keeping its position for the next Play.
    if (engine_.modLists.ValueBus[Source::Run] != 0) btnPause_Click();
    setRunStop(runStopPressed);
    ++revision;
}

// ---- the lists -------------------------------------------------------------------------------------

void ComposerTransport::WakeUp() {
    const PlayList& list = engine_.settings.playList;
    // -1 marks no snapshot, which makes Add and Insert report Unchanged.
    HighlightSnapshot = snapshotCount() == 0 ? -1 : engine_.timers.CurrentSnapshot;
    // Called only to refresh TotalMeasures.
    GetTotalMeasures();
    // Outside a run this goes through ChooseStep, making Begin the current step and recalling its
    // snapshot. While running, only the highlight moves.
    highlight(list.SongBegin);
    MeasuresShown = StepMeasures(list, HighlightStep);
    PositionShown = list.SongStep;
    ++revision;
}

void ComposerTransport::ChooseSnapshot(int snapshot) {
    if (engine_.modLists.ValueBus[Source::Run] != 0) return;
    if (snapshot < 0 || snapshot >= snapshotCount()) return;
    HighlightSnapshot = snapshot;
    if (snapshot != engine_.timers.CurrentSnapshot) recallSnapshot(snapshot);
    ++revision;
}

void ComposerTransport::ChooseStep(int step) {
    PlayList& list = engine_.settings.playList;
    if (engine_.modLists.ValueBus[Source::Run] != 0) return;
    // SongSteps is the last index, so the upper bound is inclusive.
    if (step < 0 || step > list.SongSteps) return;
    HighlightStep = step;
    MeasuresShown = StepMeasures(list, step);
    // This becomes the step that a Play without PlayFromBegin resumes from.
    list.SongStep = static_cast<std::int16_t>(step);
    PositionShown = step;
    GetTotalMeasures();
    const int snapshot = list.SongSnapshot[step];
    if (snapshot != engine_.timers.CurrentSnapshot) {
        HighlightSnapshot = snapshot;
        recallSnapshot(snapshot);
    }
    ++revision;
}

std::int32_t ComposerTransport::GetTotalMeasures() {
    // Cached so the window can show the total without recomputing it.
    TotalMeasures = veltmark::GetTotalMeasures(engine_.settings.playList);
    return TotalMeasures;
}

PlayListEdit ComposerTransport::Add() {
    if (HighlightSnapshot < 0) return PlayListEdit::Unchanged;
    // Any refusal by AddStep is reported as a full list.
    if (!AddStep(engine_.settings.playList, HighlightSnapshot)) return PlayListEdit::ListFull;
    RefreshPlayList();
    return PlayListEdit::Done;
}

PlayListEdit ComposerTransport::Insert() {
    PlayList& list = engine_.settings.playList;
    if (HighlightSnapshot < 0) return PlayListEdit::Unchanged;
    // Checked before InsertStep, so a full list reports ListFull while an out-of-range step
    // reports Unchanged.
    if (list.SongSteps >= kPlayListSteps - 1) return PlayListEdit::ListFull;
    if (!InsertStep(list, HighlightStep, HighlightSnapshot)) return PlayListEdit::Unchanged;
    RefreshPlayList();
    return PlayListEdit::Done;
}

PlayListEdit ComposerTransport::Delete() {
    PlayList& list = engine_.settings.playList;
    // Taken before the list shrinks. Deleting the last step moves the highlight to the new last
    // step, and outside a run that step also becomes current.
    const bool wasLast = HighlightStep == list.SongSteps;
    if (!DeleteStep(list, HighlightStep)) return PlayListEdit::Unchanged;
    if (wasLast) highlight(HighlightStep - 1);
    RefreshPlayList();
    return PlayListEdit::Done;
}

PlayListEdit ComposerTransport::MoveUp() {
    if (!MoveStepUp(engine_.settings.playList, HighlightStep)) return PlayListEdit::Unchanged;
    // The highlight follows the moved step to its new place.
    highlight(HighlightStep - 1);
    RefreshPlayList();
    return PlayListEdit::Done;
}

PlayListEdit ComposerTransport::MoveDown() {
    if (!MoveStepDown(engine_.settings.playList, HighlightStep)) return PlayListEdit::Unchanged;
    highlight(HighlightStep + 1);
    RefreshPlayList();
    return PlayListEdit::Done;
}

PlayListEdit ComposerTransport::MarkBegin() {
    veltmark::MarkBegin(engine_.settings.playList, HighlightStep);
    RefreshPlayList();
    return PlayListEdit::Done;
}

PlayListEdit ComposerTransport::MarkEnd() {
    veltmark::MarkEnd(engine_.settings.playList, HighlightStep);
    RefreshPlayList();
    return PlayListEdit::Done;
}

PlayListEdit ComposerTransport::UpdateMeasures(std::string_view text) {
    const std::optional<int> measures = MeasuresFromText(text);
    if (!measures) return PlayListEdit::Unchanged;
    SetStepMeasures(engine_.settings.playList, HighlightStep, *measures);
    RefreshPlayList();
    return PlayListEdit::Done;
}

void ComposerTransport::highlight(int step) {
    HighlightStep = step;
    if (!refreshing_) ChooseStep(step);
}

void ComposerTransport::RefreshPlayList() {
    const PlayList& list = engine_.settings.playList;
    refreshing_ = true;
    // Keeps the highlight within 0..SongSteps whatever edit shortened the list.
    HighlightStep = std::clamp<int>(HighlightStep, 0, list.SongSteps);
    GetTotalMeasures();
    MeasuresShown = StepMeasures(list, HighlightStep);
    PositionShown = list.SongStep;
    refreshing_ = false;
    ++revision;
}

void ComposerTransport::storeAutoSnapshot() {
    Snapshots::doPatchAuto(engine_);
    engine_.observer().snapshotRecalled();
}

void ComposerTransport::recallSnapshot(int snapshot) {
    // SetNewPatch receives only the engine, so the snapshot number is stored in timers first.
    engine_.timers.CurrentSnapshot = static_cast<std::int16_t>(snapshot);
    Snapshots::SetNewPatch(engine_);
    engine_.observer().snapshotRecalled();
}

void ComposerTransport::setRunStop(bool run) {
    auto& bus = engine_.modLists.ValueBus;
    // Run and Stop are always opposite, one at 127 and the other at 0.
    bus[Source::Run] = run ? kHigh : 0;
    bus[Source::Stop] = run ? 0 : kHigh;
}

int ComposerTransport::snapshotCount() const { return engine_.timers.SnapshotCount; }

}  // namespace veltmark
