#pragma once
#include "modules/clocks/Counter.h"
#include "modules/clocks/frmClockFrame.h"

namespace veltmark {

class ValueBox;

// The Counter's panel: Clock, Limit, Reverse, Reset and Hold, and the count.
class frmCounter final : public ClockPanel<CounterInstance> {
public:
    frmCounter(Desktop& desktop, TypeId type, int index);

    ValueBox* countBox() const { return out_; }

protected:
    void read(CounterInstance& counter) override;
    void showInstance() override;

private:
    ValueBox* out_;
    int count_ = 0;
};

}  // namespace veltmark
