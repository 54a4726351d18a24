#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

namespace switches {

// Which of three inputs changed last. The lowest changed input wins an update, and the changes of the
// inputs above it in that update are taken in as seen, so they never count later.
struct LatestTracker {
    std::array<std::uint8_t, 3> LastIn{};
    std::uint8_t CurIn = 0;
    std::uint8_t CurValue = 0;

    constexpr void update(const std::array<std::uint8_t, 3>& in) {
        for (int k = 0; k < 3; ++k) {
            if (in[k] == LastIn[k]) continue;
            for (int j = k; j < 3; ++j) LastIn[j] = in[j];
            CurIn = static_cast<std::uint8_t>(k);
            CurValue = in[k];
            return;
        }
    }
};

}  // namespace switches

// Follows whichever of its three inputs changed last; beside each input the panel shows what that input
// passed on when it was last the latest, the latest one highlighted.
class LatestInstance final : public InputFrame<InputsRecord<3>> {
public:
    using InputFrame::InputFrame;

    static constexpr InputDecl kInputs[] = {
        {0, "", " Input 1", "Value to be sent to output when changed", 0},
        {1, "", " Input 2", "Value to be sent to output when changed", 1},
        {2, "", " Input 3", "Value to be sent to output when changed", 2},
    };

    switches::LatestTracker Tracker;
    std::uint8_t LitIn = 0;              // the input whose box is highlighted
    std::array<std::uint8_t, 3> Passed{};  // what each input passed on when it was last the latest

    // A new latest input is written even when its value equals the output; otherwise the output follows
    // its value on change. Both remember what they wrote, so that a return to an earlier value is written.
    void UpdateModule() override {
        Tracker.update({input(0), input(1), input(2)});
        if (Tracker.CurIn != LitIn) {
            LitIn = Tracker.CurIn;
            send(Tracker.CurValue);
        } else {
            sendOnChange(Tracker.CurValue);
        }
        Passed[LitIn] = Out;
    }
};

using Latest = ModuleType<LatestInstance>;

}  // namespace veltmark
