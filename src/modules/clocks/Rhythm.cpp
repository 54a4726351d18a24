/*
 * Each update first takes a changed Gates value as the enable mask. advancePosition then moves one
 * shared Position, and each enabled row plays step Position modulo its own length into its output
 * bit. Snapshots keep rows, lengths, enable mask and hide flag, and lengths are clamped on recall.
 * Copy, Paste and Undo go through the engine's clipboard shared by all Rhythms.
 */
#include "modules/clocks/Rhythm.h"

#include <utility>

namespace veltmark {
namespace {

// Lengths outside 2..32, from a file, the clipboard or the start values, play as 32, so no row divides
// by 0.
std::uint8_t playableLength(int length) {
    // Example: 1 or 40 play as 32, while 8 stays 8.
    return length < 2 || length > kRhythmSteps ? kRhythmSteps : static_cast<std::uint8_t>(length);
}

bool validRow(int row) { return row >= 0 && row < kRhythmRows; }
bool validStep(int step) { return step >= 0 && step < kRhythmSteps; }
std::uint32_t bitOf(int k) { return 1u << k; }

}  // namespace

void RhythmInstance::Form_Load() {
    Rows.Length.fill(kRhythmSteps);
    Rows.Length[0] = 8;
    Rows.Pattern[0] = 1;
    EnableMask = 1;
}

bool RhythmInstance::advancePosition() {
    if (timers().ResetPending) {
        Position = 0;
        // A reset sends step 0 next time and plays nothing on this update.
        return false;
    }
    const std::uint8_t d = input(kDuration);
    if (d <= kLastDurationCode) {
        Mode = DurationMode::Code;
    } else if (d == kTurboDuration) {
        Mode = DurationMode::Turbo;
    } else {
        // Every value above the codes other than the Turbo value holds, and play restarts at step
        // 0.
        Mode = DurationMode::Hold;
        Position = 0;
        return false;
    }
    // Until the first firing after a reset the rows play step 0, and each firing moves them on
    // before they are read.
    if (Mode == DurationMode::Turbo || fires(d)) ++Position;
    return true;
}

void RhythmInstance::UpdateModule() {
    const std::uint8_t gates = input(kGates);
    if (gates != LastGates) {
        // The input acts only when it changes, so rows enabled by hand or by a snapshot hold until then.
        EnableMask = gates;
        LastGates = gates;
    }
    std::uint8_t out = 0;
    if (advancePosition()) {
        for (int r = 0; r < kRhythmRows; ++r) {
            if ((EnableMask & bitOf(r)) == 0) continue;
            // Example: Position 10 with length 8 plays step 2. CurStep changes only for enabled
            // rows.
            CurStep[r] = static_cast<std::int16_t>(Position % Rows.Length[r]);
            if (stepOn(r, CurStep[r])) out |= static_cast<std::uint8_t>(bitOf(r));
        }
    }
    sendOnChange(out);
}

void RhythmInstance::PatchChange() {
    recallInputs();
    RhythmRecord& r = rec();
    const int s = snapshot();
    for (int row = 0; row < kRhythmRows; ++row) {
        Rows.Pattern[row] = r.pattern(row, s);
        Rows.Length[row] = playableLength(r.length(row, s));
    }
    EnableMask = r.RowEnable[s];
    HidePositions = r.HidePositions[s] != 0;
}

void RhythmInstance::PatchStore() {
    storeInputs();
    RhythmRecord& r = rec();
    const int s = snapshot();
    for (int row = 0; row < kRhythmRows; ++row) {
        r.pattern(row, s) = Rows.Pattern[row];
        r.length(row, s) = Rows.Length[row];
    }
    r.RowEnable[s] = EnableMask;
    r.HidePositions[s] = HidePositions ? 1 : 0;
}

bool RhythmInstance::stepOn(int row, int step) const {
    return validRow(row) && validStep(step) && (static_cast<std::uint32_t>(Rows.Pattern[row]) & bitOf(step)) != 0;
}

void RhythmInstance::toggleStep(int row, int step) {
    if (!validRow(row) || !validStep(step)) return;
    // The XOR goes through unsigned so that step 31, the sign bit, flips like the others.
    Rows.Pattern[row] = static_cast<std::int32_t>(static_cast<std::uint32_t>(Rows.Pattern[row]) ^ bitOf(step));
}

void RhythmInstance::doubleClickStep(int row, int step) {
    if (!validRow(row) || !validStep(step)) return;
    toggleStep(row, step);
    // Example: a double click on step 5 leaves it as it was and makes the row 6 steps long; step 0
    // would give length 1, below the playable range.
    if (step != 0) Rows.Length[row] = static_cast<std::uint8_t>(step + 1);
}

void RhythmInstance::toggleRowEnabled(int row) {
    if (validRow(row)) EnableMask ^= static_cast<std::uint8_t>(bitOf(row));
}

// Only Copied changes, so an Undo still restores what the last Paste or Undo replaced.
void RhythmInstance::copyRows() { engine_.rhythmClipboard.Copied = Rows; }

void RhythmInstance::pasteRows() {
    RhythmClipboard& clip = engine_.rhythmClipboard;
    // The replaced rows go to Undo before the paste, so Undo can take it back.
    clip.Undo = Rows;
    Rows = clip.Copied;
    keepLengthsInRange();
}

void RhythmInstance::undoRows() {
    // Swapping puts the current rows in Undo, so a second Undo restores them. Before any Paste the
    // lengths there are 0, and the clamp turns them into 32.
    std::swap(Rows, engine_.rhythmClipboard.Undo);
    keepLengthsInRange();
}

void RhythmInstance::keepLengthsInRange() {
    for (std::uint8_t& length : Rows.Length) length = playableLength(length);
}

}  // namespace veltmark
