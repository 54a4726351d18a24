#pragma once
#include "modules/logic/LogicFrame.h"

namespace veltmark {

// Weighs seven gates into one number when its clock fires: gate k adds 2^k while non-zero. The clock
// comes last in the record and first on the face.
class GatesInstance final : public InputFrame<InputsRecord<8>> {
public:
    using InputFrame::InputFrame;

    static constexpr int kGates = 7;
    static constexpr int kClock = 7;
    static constexpr InputDecl kInputs[] = {
        {0, "", " Input 0", "Gate in = 1", 1},
        {1, "", " Input 1", "Gate in = 2", 2},
        {2, "", " Input 2", "Gate in = 4", 3},
        {3, "", " Input 3", "Gate in = 8", 4},
        {4, "", " Input 4", "Gate in = 16", 5},
        {5, "", " Input 5", "Gate in = 32", 6},
        {6, "", " Input 6", "Gate in = 64", 7},
        {kClock, "", " Clock", "Clock: 0 to NZ converts gates to output value; set to 126 for Turbo", 0},
    };

    logic::GatesClock Clock;

    // The lamps show the gates of the firing that last changed the output: its bits.
    void UpdateModule() override;
};

using Gates = ModuleType<GatesInstance>;

}  // namespace veltmark
