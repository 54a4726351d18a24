#pragma once
#include "modules/values/MouseOut.h"
#include "modules/values/frmValueFrame.h"

class QComboBox;

namespace veltmark {

class ValueBox;

// Mouse Out's panel: the value chosen (puck colour and X, Y or B), the pad chosen by its number, and the
// value written.
class frmMouseOut final : public frmValueFrame<MouseOutInstance> {
public:
    frmMouseOut(Desktop& desktop, TypeId type, int index);

    QComboBox* outputList() const { return cbChan_; }
    QComboBox* padList() const { return cbXmID_; }
    ValueBox* outBox() const { return bxOut_; }

protected:
    void readValue(MouseOutInstance& out) override;
    void showValue() override;

private:
    QComboBox* cbChan_;
    QComboBox* cbXmID_;
    ValueBox* bxOut_;

    int output_ = 0;
    int padItems_ = 1;
    int padPos_ = 0;
    int out_ = 0;
};

}  // namespace veltmark
