#pragma once
#include "modules/InputFrame.h"
#include "modules/process/ProcessMath.h"

namespace veltmark {

// Folds a note into Oct+1 octaves from 0, keeping its pitch class, and adds an offset.
class OctaveInstance final : public InputFrame<InputsRecord<3>> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue, kRange, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input", "Value to be scaled", 0},
        {kRange, "Oct", " Scale", "Octave Range 0-9: 0 gives note range of 0-11, 1 gives 0-23, etc.", 1},
        {kOffset, "Ofts", " Offser", "Offset: amount to add  to adjusted input", 2},
    };

    void UpdateModule() override { sendOnChange(process::folded(input(kValue), input(kRange), input(kOffset))); }
};

using Octave = ModuleType<OctaveInstance>;

}  // namespace veltmark
