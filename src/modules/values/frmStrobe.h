#pragma once
#include "modules/values/Strobe.h"
#include "modules/values/frmValueFrame.h"

class QPushButton;

namespace veltmark {

// Strobe's panel: a left press on the button arms one pulse; any other button opens the label dialog.
class frmStrobe final : public frmValueFrame<StrobeInstance> {
public:
    frmStrobe(Desktop& desktop, TypeId type, int index);

    QPushButton* button() const { return PicBtn1_; }

protected:
    std::string panelName(const ModuleRecordHead&) const override { return "Strb-" + std::to_string(index_ + 1); }
    void readValue(StrobeInstance& strobe) override;
    void showValue() override;

private:
    void openLabelDialog();

    QPushButton* PicBtn1_;
    QString face_;
    QString tip_;
    std::int32_t color_ = StrobeInstance::kDefaultColor;
};

}  // namespace veltmark
