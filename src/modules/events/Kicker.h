#pragma once
#include "modules/events/EventFrame.h"

namespace veltmark {

// A one-update pulse of 127 when a period of quarter notes ends having seen no more distinct values of
// "In" than "Minimum". The lamp shows the pulse; the running count shows beside it.
class KickerInstance final : public InputFrame<InputsRecord<3>> {
public:
    using InputFrame::InputFrame;

    enum Input { kIn, kPeriod, kMinimum };
    static constexpr InputDecl kInputs[] = {
        {kIn, "In", " Input", "Input to test", 0},
        {kPeriod, "Period", " Period", "Period to test, in quarter notes", 1, Source::On},
        {kMinimum, "Thresh", " Minimum", "Minimum threshold before kick", 2},
    };
    static constexpr OutputShown kShows = OutputShown::Lamp;

    // The count as the panel shows it: refreshed by a new value only, so it keeps the last period's
    // count until the next period's first value.
    int Tally = 0;

    void UpdateModule() override;

private:
    SeenValues seen_;
    int lastIn_ = 0;
    int periodLeft_ = 0;
    bool quarterArmed_ = false;
};

using Kicker = ModuleType<KickerInstance>;

}  // namespace veltmark
