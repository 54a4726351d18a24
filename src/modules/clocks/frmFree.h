#pragma once
#include "modules/clocks/Free.h"
#include "modules/clocks/frmClockFrame.h"

namespace veltmark {

// The Free Run's panel: Multiplier, % On, Hold and Duration, and the gate's lamp.
class frmFree final : public ClockPanel<FreeInstance> {
public:
    frmFree(Desktop& desktop, TypeId type, int index);

    GateLamp* lamp() const { return lamp_; }

protected:
    void read(FreeInstance& free) override;
    void showInstance() override;

private:
    GateLamp* lamp_;
    bool gate_ = false;
};

}  // namespace veltmark
