#pragma once
#include "modules/values/T127.h"
#include "modules/values/frmValueFrame.h"

namespace veltmark {

class ValueBox;

// Table #127's panel: the step box and the value sent. Text that is no number stays in the box and
// keeps the step.
class frmT127 final : public frmValueFrame<T127Instance> {
public:
    frmT127(Desktop& desktop, TypeId type, int index);

    ValueBox* stepBox() const { return bxV1_; }
    ValueBox* outBox() const { return bxOut1_; }

protected:
    void readValue(T127Instance& t) override;
    void showValue() override;

private:
    ValueBox* bxV1_;
    ValueBox* bxOut1_;
    int step_ = 0;
    int shownStep_ = -1;  // the box is set only when the step changed, so typing is left alone
    int out_ = 0;
};

}  // namespace veltmark
