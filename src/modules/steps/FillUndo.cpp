/*
 * Keeps the fill editor's undo history in a ring of kUndoSlots value snapshots, each tagged with
 * its fill set or, with kSwitchTag added, marking a fill-set switch. Saving writes the slot at
 * UndoPosition and steps the position down. Undo steps it back up and exchanges the live values
 * with that slot, so the slot then holds what redo needs; redo exchanges again and steps down. The
 * fill-set buffers and CurrentFillSet are shared with selectFillSet, which records each switch as
 * a tagged step.
 */
#include "modules/steps/FillUndo.h"

#include <algorithm>
#include <utility>

namespace veltmark {
namespace {

constexpr std::int16_t kSwitchTag = 128;
// One slot stays free, so the counts never reach the ring's size.
constexpr std::int16_t kMaxSteps = kUndoSlots - 1;

// Adding kUndoSlots keeps a step below slot 0 non-negative, so -1 wraps to kUndoSlots - 1.
std::int16_t wrapSlot(int slot) { return static_cast<std::int16_t>((slot + kUndoSlots) % kUndoSlots); }

}  // namespace

void FillUndo::stepDown() {
    UndoPosition = wrapSlot(UndoPosition - 1);
    UndoCount = static_cast<std::int16_t>(std::min(UndoCount + 1, static_cast<int>(kMaxSteps)));
}

void FillUndo::SaveUndoState(const FillValues& values) {
    UndoRing[UndoPosition] = values;
    UndoTags[UndoPosition] = CurrentFillSet;
    stepDown();
}

void FillUndo::PushFillSetUndo() {
    UndoTags[UndoPosition] = static_cast<std::int16_t>(CurrentFillSet + kSwitchTag);
    stepDown();
}

void FillUndo::exchangeWithSlot(FillValues& values, int slot) {
    const std::int16_t tag = UndoTags[slot];
    if (tag & kSwitchTag) {
        // The set index comes from the tag's low six bits.
        const int back = tag & 63;
        SwitchFillSet(values, CurrentFillSet, back);
        // The slot is retagged with the set being left, so the next exchange switches back.
        UndoTags[slot] = static_cast<std::int16_t>(CurrentFillSet + kSwitchTag);
        CurrentFillSet = static_cast<std::int16_t>(back);
    } else {
        // The swap leaves the replaced values in the slot for the opposite step.
        std::swap(values, UndoRing[slot]);
    }
}

void FillUndo::UndoOneStep(FillValues& values) {
    UndoPosition = wrapSlot(UndoPosition + 1);
    UndoCount = static_cast<std::int16_t>(std::max(UndoCount - 1, 0));
    RedoCount = static_cast<std::int16_t>(std::min(RedoCount + 1, static_cast<int>(kMaxSteps)));
    exchangeWithSlot(values, UndoPosition);
}

void FillUndo::RedoOneStep(FillValues& values) {
    exchangeWithSlot(values, UndoPosition);
    stepDown();
    RedoCount = static_cast<std::int16_t>(std::max(RedoCount - 1, 0));
}

void FillUndo::SwitchFillSet(FillValues& values, int from, int to) {
    FillSetBuffers[from] = values;
    values = FillSetBuffers[to];
}

void FillUndo::MergeFillSet(FillValues& values, int from, int to) {
    FillValues& stored = FillSetBuffers[to];
    for (int i = 0; i < kFillValues; ++i) {
        // Only zero entries of the target take the source's value: a 0 at position 5 with a source
        // value of 9 becomes 9, in both the buffer and the live values.
        if (stored[i] != 0) continue;
        stored[i] = FillSetBuffers[from][i];
        values[i] = stored[i];
    }
}

void FillUndo::selectFillSet(FillValues& values, int index) {
    if (index < 0 || index >= kFillSets) return;
    SwitchFillSet(values, CurrentFillSet, index);
    // The undo step is pushed while CurrentFillSet still names the old set, so undoing it returns
    // there.
    PushFillSetUndo();
    PreviousFillSet = CurrentFillSet;
    CurrentFillSet = static_cast<std::int16_t>(index);
}

}  // namespace veltmark
