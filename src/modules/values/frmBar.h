#pragma once
#include "modules/values/Bar.h"
#include "modules/values/frmValueFrame.h"

class QSlider;

namespace veltmark {

// The panel of Bar (a horizontal slider) and VBar (a vertical one, its maximum at the top), labelled with
// the instance number in two digits at least.
class frmBar final : public frmValueFrame<BarInstance> {
public:
    frmBar(Desktop& desktop, TypeId type, int index);

    QSlider* slider() const { return sVal_; }

protected:
    std::string panelName(const ModuleRecordHead&) const override;
    void readValue(BarInstance& bar) override;
    void showValue() override;

private:
    void openLabelDialog();

    QSlider* sVal_;
    int position_ = 0;
    int limit_ = values::kMaxLimit;
    std::int32_t color_ = BarInstance::kDefaultColor;
    QString tip_;
};

}  // namespace veltmark
