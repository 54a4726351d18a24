#pragma once
#include "modules/clocks/Clock.h"
#include "modules/clocks/frmClockFrame.h"

namespace veltmark {

// The Clock's panel: Duration, % On and Hold, and the gate's lamp.
class frmClock final : public ClockPanel<ClockInstance> {
public:
    frmClock(Desktop& desktop, TypeId type, int index);

    GateLamp* lamp() const { return lamp_; }

protected:
    void read(ClockInstance& clock) override;
    void showInstance() override;

private:
    GateLamp* lamp_;
    bool gate_ = false;
    DurationMode mode_ = DurationMode::Code;
};

}  // namespace veltmark
