#pragma once
#include <array>
#include <cstdint>

#include "modules/steps/FillValues.h"

namespace veltmark {

inline constexpr int kUndoSlots = 64;
inline constexpr int kFillSets = 5;

// The fill editor's undo ring and its five value buffers "A".."E". Both directions exchange (the values
// with a slot, or the current buffer with a slot's buffer), so a slot always holds what the opposite step
// needs. Kept from one opening of the editor to the next, whoever opens it; never saved.
class FillUndo {
public:
    std::array<FillValues, kUndoSlots> UndoRing{};
    // Per slot: bit 7 set marks a buffer switch whose low bits name the buffer to go back to; otherwise
    // the slot holds values (its low bits record the buffer then current).
    std::array<std::int16_t, kUndoSlots> UndoTags{};
    std::int16_t UndoPosition = 0;  // the slot the next push writes; pushes walk down the ring
    std::int16_t UndoCount = 0;     // 0..63: one slot less than the ring, so the oldest is never undone into
    std::int16_t RedoCount = 0;     // 0..63
    std::array<FillValues, kFillSets> FillSetBuffers{};
    std::int16_t CurrentFillSet = 0;   // the buffer whose values are being edited
    std::int16_t PreviousFillSet = 0;  // the buffer that was current before the last buffer click

    // Saves the values as one undo step. The redo count stays, so a redo after a new edit exchanges with
    // the slot below it.
    void SaveUndoState(const FillValues& values);
    // Records a switch away from the current buffer as one undo step.
    void PushFillSetUndo();
    // One step back: exchanges the values with the slot above, or switches back to the recorded buffer.
    // The caller stops at UndoCount 0 (the button is disabled there).
    void UndoOneStep(FillValues& values);
    void RedoOneStep(FillValues& values);

    // Stores the values into buffer `from` and loads buffer `to`.
    void SwitchFillSet(FillValues& values, int from, int to);
    // Where buffer `to` holds 0, it and the values take buffer `from`'s value.
    void MergeFillSet(FillValues& values, int from, int to);
    // A click on buffer button `index`: switch to it as one undo step.
    void selectFillSet(FillValues& values, int index);

private:
    void stepDown();
    void exchangeWithSlot(FillValues& values, int slot);
};

}  // namespace veltmark
