/*
 * Edits and formats a composer play list kept as parallel arrays of snapshot numbers and stored
 * lengths. SongSteps is the index of the last step, not a count, and SongBegin..SongEnd marks the
 * span that plays. Lengths are stored as measures minus one; StepMeasures adds the one back and
 * reads negatives as zero. Each editing function refuses steps outside 0..SongSteps, and those
 * that move a marker keep SongBegin at or below SongEnd. GetTotalMeasures and RunBudgetOf turn the
 * marked span into a tick budget.
 */
#include "engine/ComposerPlayList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/BasicMath.h"
#include "engine/Snapshots.h"
#include "engine/Timers.h"

namespace veltmark {
namespace {

// Valid steps run from 0 through SongSteps inclusive.
bool inList(const PlayList& list, int step) { return step >= 0 && step <= list.SongSteps; }
// Full once the last index reaches kPlayListSteps - 1, the arrays' final slot.
bool full(const PlayList& list) { return list.SongSteps >= kPlayListSteps - 1; }

// Snapshot and stored length always move together, so a step never loses its length.
void copySlot(PlayList& list, int to, int from) {
    list.SongSnapshot[to] = list.SongSnapshot[from];
    list.SongMeasures[to] = list.SongMeasures[from];
}

void swapSlots(PlayList& list, int a, int b) {
    std::swap(list.SongSnapshot[a], list.SongSnapshot[b]);
    std::swap(list.SongMeasures[a], list.SongMeasures[b]);
}

// Three characters: X when the step both begins and ends the span, B or E for one of them, a dash
// otherwise.
const char* markerOf(const PlayList& list, int step) {
    const bool begin = step == list.SongBegin;
    const bool end = step == list.SongEnd;
    if (begin && end) return " X ";
    if (begin) return " B ";
    if (end) return " E ";
    return " - ";
}

}  // namespace


// A stored 3 gives 4 measures; a stored negative value counts as one.
std::int32_t StepMeasures(const PlayList& list, int step) {
    return std::max<std::int32_t>(list.SongMeasures[step], 0) + 1;
}

std::int32_t GetTotalMeasures(const PlayList& list) {
    std::int32_t total = 0;
    // Only the marked span counts; if SongBegin were past SongEnd the total would be 0.
    for (int k = list.SongBegin; k <= list.SongEnd; ++k) total += StepMeasures(list, k);
    return total;
}

// The span's ticks less one: 2 measures give 2 * kTicksPerMeasure - 1.
std::int32_t RunBudgetOf(std::int32_t totalMeasures) {
    // Only stored lengths from a file reach past what 32 bits of ticks hold; such a run has no end.
    const std::int64_t ticks = std::int64_t{totalMeasures} * kTicksPerMeasure - 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(ticks, std::numeric_limits<std::int32_t>::max()));
}

std::string PlayListLine(const PlayList& list, int step, const Timers& timers) {
    char head[32];
    // Both numbers are padded to three digits, so step 7 of 2 measures that begins the span reads
    // "007 B 002  ".
    std::snprintf(head, sizeof head, "%03d%s%03d  ", step, markerOf(list, step), StepMeasures(list, step));
    // Reducing modulo kSnapshots keeps a stored value past the name table inside it.
    std::string name = timers.SnapshotNames[list.SongSnapshot[step] % kSnapshots];
    // Padding or cutting the name to a fixed length gives every line the same width.
    name.resize(kSnapshotNameLength, ' ');
    return head + name;
}

std::optional<int> MeasuresFromText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars does not accept a leading plus, so one is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Input that is empty, only partly a number ("12x"), or not finite gives no value.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    // 2.5 rounds to 2 before the range limits apply.
    return static_cast<int>(std::clamp(basic::roundHalfEven(number), double{kMinStepMeasures}, double{kMaxStepMeasures}));
}

// The new last step keeps whatever stored length its slot already held, and the end marker moves
// onto it.
bool AddStep(PlayList& list, int snapshot) {
    if (full(list)) return false;
    ++list.SongSteps;
    list.SongSnapshot[list.SongSteps] = static_cast<std::uint8_t>(snapshot);
    list.SongEnd = list.SongSteps;
    list.SongBegin = std::min(list.SongBegin, list.SongEnd);
    return true;
}

bool InsertStep(PlayList& list, int step, int snapshot) {
    if (!inList(list, step) || full(list)) return false;
    ++list.SongSteps;
    // Copying from the top down moves each slot before it is overwritten.
    for (int k = list.SongSteps; k > step; --k) copySlot(list, k, k - 1);
    list.SongSnapshot[step] = static_cast<std::uint8_t>(snapshot);
    // The new step takes its predecessor's length; at step 0 it takes that of the former first
    // step, which now sits at index 1.
    list.SongMeasures[step] = list.SongMeasures[step == 0 ? 1 : step - 1];
    // The end marker stays with the step it marked; SongBegin is not moved.
    if (list.SongEnd >= step) ++list.SongEnd;
    return true;
}

bool DeleteStep(PlayList& list, int step) {
    if (!inList(list, step) || list.SongSteps == 0) return false;
    const int formerLast = list.SongSteps;
    --list.SongSteps;
    // The last step's slot keeps its content, so a step added there later takes its length back.
    if (step < formerLast) {
        // With steps 0..3, deleting step 1 moves slots 2 and 3 down and then copies slot 4 into
        // slot 3.
        for (int k = step; k < formerLast; ++k) copySlot(list, k, k + 1);
        if (formerLast + 1 < kPlayListSteps) copySlot(list, formerLast, formerLast + 1);
    }
    list.SongEnd = std::min(list.SongEnd, list.SongSteps);
    list.SongBegin = std::min(list.SongBegin, list.SongSteps);
    // A Play after Pause goes on at the current step, which must still be one of the list.
    list.SongStep = std::min(list.SongStep, list.SongSteps);
    return true;
}

// Only contents are swapped; the begin and end markers stay on their positions.
bool MoveStepUp(PlayList& list, int step) {
    if (!inList(list, step) || step == 0) return false;
    swapSlots(list, step, step - 1);
    return true;
}

bool MoveStepDown(PlayList& list, int step) {
    if (!inList(list, step) || step == list.SongSteps) return false;
    swapSlots(list, step, step + 1);
    return true;
}

void MarkBegin(PlayList& list, int step) {
    if (!inList(list, step)) return;
    list.SongBegin = static_cast<std::int16_t>(step);
    // Moving the beginning past the end pulls the end along, so the span never inverts.
    list.SongEnd = std::max(list.SongEnd, list.SongBegin);
}

void MarkEnd(PlayList& list, int step) {
    if (!inList(list, step)) return;
    list.SongEnd = static_cast<std::int16_t>(step);
    // The same rule the other way: an end placed before the beginning pulls the beginning back.
    list.SongBegin = std::min(list.SongBegin, list.SongEnd);
}

void SetStepMeasures(PlayList& list, int step, int measures) {
    if (!inList(list, step)) return;
    // The inverse of StepMeasures: 4 measures are stored as 3.
    list.SongMeasures[step] = static_cast<std::int16_t>(std::clamp(measures, kMinStepMeasures, kMaxStepMeasures) - 1);
}

}  // namespace veltmark
