#pragma once
#include "modules/fractals/ListFrame.h"

namespace veltmark {

// Func Gen: a waveform looked up on every update, without clock or phase of its own: Step is the place
// in a cycle of Length steps, the shaped waveforms scaled so that Scale is their top, plus Offset, at most
// 127. The random waveforms read row Length, entry Step of a start-up random table instead.
class FunGenInstance final : public ListFrame<ListRecord<4, 0>, 6> {
public:
    using ListFrame::ListFrame;

    enum Input { kStep, kLength, kScale, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kStep, "Step", " Step", "Cycle step", 0},
        {kLength, "Len", " Length", "LFO: Cycle length; Rand: Seed", 1, Source::On},
        {kScale, "Scale", " Scale", "Output scale 0-127", 2, Source::On},
        {kOffset, "Ofst", " Offset", "Added to output", 3},
    };
    enum Function { kSine, kTriangle, kRampUp, kRampDn, kRandom, kSmoothRandom };
    static constexpr const char* kListItems[] = {"Sine", "Triangle", "RampUp", "RampDn", "Random", "1/f Ran"};
    static constexpr const char* kListTip = "Select Function";

    // The divisions are redone only when their input changes.
    float StepFactor = 0;
    std::uint8_t LastLength = 0;
    float ScaleFactor = 0;
    std::uint8_t LastScale = 0;

    void UpdateModule() override;
};

using FunGen = ModuleType<FunGenInstance>;

}  // namespace veltmark
