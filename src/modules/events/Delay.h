#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/InputFrame.h"

namespace veltmark {

// The delay lines of the Delay instances, by instance index: 128 values and the position written last.
// Delay Taps read them, so a line outlives its Delay until a new one takes the index; the family clears
// them all with the patch, so no tap ever reads another patch's values.
struct DelayLines {
    struct Line {
        std::array<std::uint8_t, 128> Value{};
        std::uint8_t WriteIndex = 0;

        // The value d steps back, d taken modulo 128.
        std::uint8_t at(int d) const { return Value[(WriteIndex + d) & 127]; }
    };
    std::array<Line, 128> Lines{};

    void patchCleared() { Lines.fill(Line{}); }
};

// Its two connections, then per snapshot the step clock: 1 steps at every update, else every 32nd note.
struct DelayRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> TurboStep{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(TurboStep);
    }
};

// Delays its value by 0 to 127 steps on its own line: every update rewrites the line's write position,
// every step moves it on, so a position keeps the last value written before the step.
class DelayInstance final : public InputFrame<DelayRecord> {
public:
    using InputFrame::InputFrame;
    using FamilyState = DelayLines;

    enum Input { kValue, kTime };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input", "Value to be delayed", 0},
        {kTime, "", " Input", "Delay time in 32nds or (turbo) ticks", 1},
    };

    // The box "Trb" as recalled or clicked: 1 steps at every update; a stored byte other than 0 or 1 is
    // kept until the box is clicked.
    std::uint8_t TurboStep = 0;

    bool turbo() const { return TurboStep == 1; }
    void setTurbo(bool on) { TurboStep = on ? 1 : 0; }

    // A new or loaded Delay starts its line at 0 and goes on from the line's write position.
    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override {
        recallInputs();
        TurboStep = rec().TurboStep[snapshot()];
    }
    void PatchStore() override {
        storeInputs();
        rec().TurboStep[snapshot()] = TurboStep;
    }

private:
    DelayLines::Line* line_ = nullptr;
};

using Delay = ModuleType<DelayInstance>;

}  // namespace veltmark
