#pragma once
#include <cstdint>
#include <string>

#include "modules/InputFrame.h"

namespace veltmark {

// Pitch and Bits: one input shown as a number and as a note with its octave, or as seven lamps. The
// display changes only when the input does; an instance switched off keeps it.
template <int Tag>
class ShownValueInstance final : public InputFrame<InputsRecord<1>> {
public:
    using InputFrame::InputFrame;
    static constexpr InputDecl kInputs[] = {
        {0, "", " Input", Tag == 0 ? "Value for Note/Octave display" : "Value to show binary display", 0}};

    std::uint8_t LastShown = 0;

    void UpdateModule() override { LastShown = input(0); }
};
using PitchInstance = ShownValueInstance<0>;
using BitsInstance = ShownValueInstance<1>;
using Pitch = ModuleType<PitchInstance>;
using Bits = ModuleType<BitsInstance>;

// "Cn : 5" for 60: the note's name, then its octave counted from 0.
std::string pitchText(const Timers& timers, int value);

}  // namespace veltmark
