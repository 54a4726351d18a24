#pragma once
#include "modules/clocks/Stepper.h"
#include "modules/clocks/frmClockFrame.h"

namespace veltmark {

class ValueBox;

// The Stepper's panel: Duration, Limit, Reverse, Reset and Hold, and the count.
class frmStepper final : public ClockPanel<StepperInstance> {
public:
    frmStepper(Desktop& desktop, TypeId type, int index);

    ValueBox* countBox() const { return out_; }

protected:
    void read(StepperInstance& stepper) override;
    void showInstance() override;

private:
    ValueBox* out_;
    int count_ = 0;
    DurationMode mode_ = DurationMode::Code;
};

}  // namespace veltmark
