#pragma once
#include "modules/values/Number.h"
#include "modules/values/frmValueFrame.h"

class QLabel;

namespace veltmark {

class UpDown;

// Number's panel: the instance number and the value across the top, the up-down below it. Its top label
// takes the place of a name label.
class frmNumber final : public frmValueFrame<NumberInstance> {
public:
    frmNumber(Desktop& desktop, TypeId type, int index);

    QLabel* valueLabel() const { return lbValue_; }
    UpDown* upDown() const { return upDown_; }

protected:
    void readValue(NumberInstance& number) override;
    void showValue() override;

private:
    void openLabelDialog();

    QLabel* lbValue_;
    UpDown* upDown_;
    QString caption_;
    int value_ = 0;
    int limit_ = values::kMaxLimit;
    QString tip_;
};

}  // namespace veltmark
