#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/PatchSettings.h"

namespace veltmark {

struct Timers;

// The play list as the composer edits it. Steps are indices 0..SongSteps; the Begin and End markers are
// step numbers. All functions run with the engine lock held, since the clock steps through the same list.

inline constexpr int kMinStepMeasures = 1;
inline constexpr int kMaxStepMeasures = 999;
// Ticks in a measure of 4/4.
inline constexpr std::int32_t kTicksPerMeasure = 96;

// How many measures step k lasts: its stored value + 1. A negative stored value (only a damaged file
// holds one) counts as 0, so that no step lasts less than one measure.
std::int32_t StepMeasures(const PlayList& list, int step);
// The measures from the Begin step to the End step; 0 when Begin lies after End.
std::int32_t GetTotalMeasures(const PlayList& list);
// The ticks a timed recording run of `totalMeasures` lasts: it ends on the last tick of the last measure,
// so the modules can still send their note-offs in it.
std::int32_t RunBudgetOf(std::int32_t totalMeasures);

// The line the list shows for a step: number, marker (" X " Begin and End, " B ", " E ", " - "), its
// measures, two blanks and the 24-character name of its snapshot.
std::string PlayListLine(const PlayList& list, int step, const Timers& timers);

// The measures typed into the measures box: a number rounded half to even and limited to 1..999;
// nothing when the text is not a number.
std::optional<int> MeasuresFromText(std::string_view text);

// Editing. `step` is the highlighted step; every function checks it lies in the list and does nothing
// otherwise. They return false when they change nothing.

// Appends a step of `snapshot`; it takes the stored length found in its slot. Refused when the list
// holds 1000 steps.
bool AddStep(PlayList& list, int snapshot);
// Puts a step of `snapshot` at `step`, moving the steps from there down one place. It takes the length
// of the step before it (at step 0, of the former first step). End moves with its step, Begin keeps its
// number. Refused when the list holds 1000 steps.
bool InsertStep(PlayList& list, int step, int snapshot);
// Removes a step; the slots after it move up one place, so the former last slot takes what the first
// slot beyond the list held. A marker or current step beyond the shorter list moves to its last step.
// Refused for the only step.
bool DeleteStep(PlayList& list, int step);
// Swaps a step with its neighbour above or below; the markers keep their step numbers.
bool MoveStepUp(PlayList& list, int step);
bool MoveStepDown(PlayList& list, int step);
// Sets a marker; the other one follows when it would lie on the wrong side.
void MarkBegin(PlayList& list, int step);
void MarkEnd(PlayList& list, int step);
// Sets how many measures a step lasts (1..999).
void SetStepMeasures(PlayList& list, int step, int measures);

}  // namespace veltmark
