#pragma once
#include <array>
#include <cstdint>

#include "modules/clocks/ClockFrame.h"
#include "modules/clocks/RhythmRows.h"

namespace veltmark {

struct RhythmRecord : ModuleRecordHead {
    InputTable<2> In;
    // Per snapshot, row fastest: the patterns, the lengths (anything outside 2..32 plays as 32), the
    // enabled rows (bit r: row r) and whether the panel hides the positions (1) or not (0).
    std::array<std::int32_t, kRhythmRows * kSnapshots> RowPattern{};
    std::array<std::uint8_t, kRhythmRows * kSnapshots> RowLength{};
    std::array<std::uint8_t, kSnapshots> RowEnable{};
    std::array<std::uint8_t, kSnapshots> HidePositions{};

    std::int32_t& pattern(int row, int snapshot) { return RowPattern[row + kRhythmRows * snapshot]; }
    std::uint8_t& length(int row, int snapshot) { return RowLength[row + kRhythmRows * snapshot]; }

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        for (std::int32_t& word : RowPattern) io.i32(word);
        io.u8s(RowLength);
        io.u8s(RowEnable);
        io.u8s(HidePositions);
    }
};

// Seven gate rows of their own lengths stepped by one shared position, which moves on every firing of the
// Duration divider (on every update in Turbo). The output's bit r is set while row r is enabled and its
// current step is on, so rows of different lengths make polyrhythms. Duration 126 is Turbo; 110..125 and
// 127 hold every row at its start.
class RhythmInstance final : public InputFrame<RhythmRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kDuration, kGates };
    static constexpr InputDecl kInputs[] = {
        {kDuration, "", " Note", "Duration: 0=1/8th, 1=1/4th, 2-96=ticks; 97-109=same as Note; 126=Turbo, 127=Hold", 0},
        {kGates, "", " Gates", "Bit values enable/inhibit the 7 gate rows.", 0},
    };

    RhythmRows Rows;                      // the rows played and edited; every length is 2..32
    std::uint8_t EnableMask = 0;          // bit r: row r plays
    bool HidePositions = false;           // the panel marks no positions and shows no column
    std::array<std::int16_t, kRhythmRows> CurStep{};  // the step each enabled row played last
    // Firings since the last reset or hold. Wide enough never to stop counting in a program's lifetime.
    std::int64_t Position = 0;
    DurationMode Mode = DurationMode::Code;  // the check box reads "Note", "Turbo" or "Hold"
    std::uint8_t LastGates = 0;           // the Gates value of the previous update: the input acts on change

    // Row 0 of length 8 with step 0 on and enabled alone; the other rows empty, 32 steps long.
    void Form_Load() override;
    void UpdateModule() override;
    // Recalls connections, rows, enabled rows and the hide box; the position goes on.
    void PatchChange() override;
    void PatchStore() override;

    bool stepOn(int row, int step) const;
    // A click on a lamp turns its step on or off, within the row's length or beyond it.
    void toggleStep(int row, int step);
    // A double click: takes back the toggle of its first click, and the row then ends at that step. Step 0
    // changes no length.
    void doubleClickStep(int row, int step);
    // A click on a lamp of the enable column.
    void toggleRowEnabled(int row);
    void setHidePositions(bool hide) { HidePositions = hide; }
    // Copy, Paste and Undo move patterns and lengths only, through the clipboard all Rhythms share; a second
    // Undo takes the first back.
    void copyRows();
    void pasteRows();
    void undoRows();

private:
    // Moves the position on for this update; false while reset or held, when nothing plays.
    bool advancePosition();
    void keepLengthsInRange();
};

using Rhythm = ModuleType<RhythmInstance>;

}  // namespace veltmark
