#pragma once
#include <cstdint>
#include <string_view>

namespace veltmark {

class Engine;

// What the composer's editing commands report.
enum class PlayListEdit {
    Done,
    Unchanged,  // the command lacked its selection (no snapshot, the only step, the first or last step)
    ListFull,   // the list holds 1000 steps already
};

// The play list composer apart from its window: the transport (Play, Stop/Reset, Pause, Record), the step
// through the play list on every whole note, the composer's "~ Begin", "~ End", "~ Run" and "~ Stop",
// remote transport from and to other devices, timed recording runs, and what the window shows of it.
// Its window draws from these members and calls these operations as the user acts.
//
// Threading: the clock thread runs the whole-note step and MIDI input the remote buttons, each under the
// engine lock; every member is read and every operation called with that lock held. Construction and
// destruction take the lock themselves to hook the composer into the clock and MIDI input.
class ComposerTransport {
public:
    explicit ComposerTransport(Engine& engine);
    ~ComposerTransport();
    ComposerTransport(const ComposerTransport&) = delete;
    ComposerTransport& operator=(const ComposerTransport&) = delete;

    // ---- transport state ----------------------------------------------------------------------------
    bool ComposerIsOn = false;     // switched on: whole notes step the list
    bool ComposerTempOff = false;  // switched off for a while by ComposerOffTempIf
    bool PlayFromBegin = false;    // the next Play starts at the Begin step
    bool RecordArmed = false;      // the Record button is down
    bool ComposerStopped = false;  // Stop/Reset was pressed: whole notes do not step the list
    bool ComposerPaused = false;   // Pause was pressed: likewise
    bool PauseDisarm = false;      // Pause disarms Record without stopping
    std::int32_t MeasuresLeft = 0;   // measures left in the playing step
    std::int32_t MeasureNumber = 0;  // measures played since Play
    std::int32_t TotalMeasures = 0;  // measures from Begin to End, as last computed

    // The transport buttons that show pressed, and the recording lamp.
    bool playPressed = false;
    bool pausePressed = false;
    bool stopPressed = false;
    bool recordingLamp = false;

    // ---- what the window shows ----------------------------------------------------------------------
    int HighlightStep = 0;       // the highlighted step of the play list
    int HighlightSnapshot = -1;  // the highlighted snapshot; -1 for none
    std::int32_t MeasuresShown = 0;  // measures of the highlighted or playing step
    std::int32_t PositionShown = 0;  // shown after the total: the current step, or the measure while playing
    // Counts every change, so the window redraws only when something changed.
    std::uint64_t revision = 0;

    // ---- transport ----------------------------------------------------------------------------------
    // Each does nothing when its button is already down.
    void btnPlay_Click();
    void btnStop_Click();
    void btnPause_Click();
    // Arms Record after stopping, or disarms it: unless Pause asked for it, that also stops.
    void btnRecord_Click();
    // The buttons by their bus value, as MIDI input delivers them: 131 Stop/Reset, 137 Play, 138 Pause.
    void RemoteButtons(std::int16_t ModVal);
    // The clock's whole-note step.
    void AdvanceComposerStep();

    // Switching on and off. Off pauses a playing list; then "~ Run" follows the main toolbar's Run/Stop
    // button, which the caller passes.
    void ComposerOn();
    void ComposerOff(bool runStopPressed);

    // ---- the lists ----------------------------------------------------------------------------------
    // Shows the snapshot list and the play list afresh; the Begin step becomes current while not running.
    void WakeUp();
    // The user chose a snapshot or a step; ignored while "~ Run" is non-zero.
    void ChooseSnapshot(int snapshot);
    void ChooseStep(int step);
    std::int32_t GetTotalMeasures();

    // Editing at the highlighted step with the highlighted snapshot.
    PlayListEdit Add();
    PlayListEdit Insert();
    PlayListEdit Delete();
    PlayListEdit MoveUp();
    PlayListEdit MoveDown();
    PlayListEdit MarkBegin();
    PlayListEdit MarkEnd();
    // Sets the highlighted step's measures from typed text; Unchanged when it is not a number.
    PlayListEdit UpdateMeasures(std::string_view text);

private:
    void TransportRPS(bool run, bool pause, bool stop);
    // Highlights a step of the play list; a highlight set while not refreshing counts as the user's choice.
    void highlight(int step);
    void RefreshPlayList();
    void storeAutoSnapshot();
    void recallSnapshot(int snapshot);
    void setRunStop(bool run);
    int snapshotCount() const;

    Engine& engine_;
    bool refreshing_ = false;
};

}  // namespace veltmark
