// UpdateSeq: the fill editor's hand-over to the instance that opened it, and the pattern clipboard.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/TypeId.h"
#include "modules/steps/FillOps.h"
#include "modules/steps/FillUndo.h"
#include "modules/steps/FillValues.h"
#include "modules/steps/HSortTable.h"

namespace veltmark {

class Engine;

inline constexpr int kFillTypes = 54;
inline constexpr int kPatterns = 128;

// Position of a type in the order in which ReturnFillValues serves the types; -1 for a type that cannot
// open the fill editor.
int fillSlot(TypeId type);

// The hand-over between the one fill editor and the instance that opened it. The editor hands every edit
// back at once through ReturnFillValues, so the instance plays it while the clock keeps running. Also the
// pattern clipboard that all pattern sequencers share. Kept in the engine (engine.state<UpdateSeq>()); used
// with the engine lock held.
class UpdateSeq {
public:
    explicit UpdateSeq(Engine& engine) : engine_(engine) {}

    // The values under edit. An opener writes only its own count; the rest keep what earlier users left.
    FillValues FillBuffer{};
    std::int16_t FillLastIndex = 0;    // the opener's value count - 1
    std::int16_t FillScale = 0;        // top of the value range; 0 until a slider or the editor sets it
    bool FillRestoreOnExit = false;    // the editor is open and "OK" has not been chosen
    std::int16_t FillStart = 0;        // the range fields of the fill operations: first and last position,
    std::int16_t FillEnd = 0;
    std::int16_t FillLow = 0;          // and the value parameters
    std::int16_t FillHigh = 0;
    std::int16_t FillScaleOption = 0;  // the editor's scale option 0..7

    // The fill editor's own state, kept from one opening to the next whichever instance opens it.
    FillUndo Undo;                          // the undo ring and the value buffers A..E
    FillValues SineFill = SineFillTable();  // the copy buffer: a half sine until the first "Copy"
    HSortTable HSort;                       // the harmonic sort keys
    std::int32_t FillDialogLeft = 0;        // where the editor was last closed, in twips; 0: not yet
    std::int32_t FillDialogTop = 0;
    bool FillKeyboardShown = false;         // the editor's views
    bool FillFullView = false;
    std::uint8_t FillOctaveOffset = 0;      // the octave 0..5 at which the keyboard picture starts

    // The range fields and the scale as the fill operations take them.
    FillFields fillFields() const { return {FillStart, FillEnd, FillLow, FillHigh, FillScale}; }

    // Per fill-capable type, by fillSlot: the instance index that opened the editor, and whether it still
    // has it open. The flags belong to the type: every instance of a type sees its type's flag.
    std::array<std::int16_t, kFillTypes> FillOwner{};
    std::array<bool, kFillTypes> FillPending{};

    // Pattern words carried between pattern sequencer instances; memory only, never saved.
    std::array<std::int32_t, kPatterns> PatternClipboard{};

    // An instance of `type` hands its values to the editor it is about to open.
    void openFill(TypeId type, std::int16_t owner, std::span<const std::uint8_t> values);
    // The editor the instance opened has closed.
    void closeFill(TypeId type);
    // Value i as an instance takes it back: the buffer may hold any byte (sequence files, the table
    // editor), the bus only 0..127.
    std::uint8_t fillValue(int i) const { return FillBuffer[i] & 127; }

    // Hands the buffer to the instance that has the editor open: the first pending type in the fixed order
    // is served. An owner that no longer exists is skipped.
    void ReturnFillValues();
    // The patch was cleared: no owner is left to hand values to. An open fill editor closes on the
    // observer's patchCleared; until then nothing may be handed to a new instance.
    void patchCleared() { FillPending.fill(false); }

private:
    Engine& engine_;
};

}  // namespace veltmark
