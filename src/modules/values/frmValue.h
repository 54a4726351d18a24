#pragma once
#include "modules/values/Value.h"
#include "modules/values/frmValueFrame.h"

namespace veltmark {

class Knob;

// The Value knob's panel: the knob under its label; Shift, Alt and Ctrl with a click give the knob's end,
// middle and start.
class frmValue final : public frmValueFrame<ValueInstance> {
public:
    frmValue(Desktop& desktop, TypeId type, int index);

    Knob* knob() const { return knob_; }

protected:
    std::string panelName(const ModuleRecordHead&) const override { return "V-" + std::to_string(index_ + 1); }
    void readValue(ValueInstance& value) override;
    void showValue() override;

private:
    void openLabelDialog();

    Knob* knob_;
    int position_ = 0;
    QString tip_;
};

}  // namespace veltmark
