#pragma once
#include "modules/values/Button.h"
#include "modules/values/frmValueFrame.h"

class QPushButton;

namespace veltmark {

// Button's panel: the button shows the value it sends, in its on or off colours; a left click toggles it,
// a right click opens its label dialog.
class frmButton final : public frmValueFrame<ButtonInstance> {
public:
    frmButton(Desktop& desktop, TypeId type, int index);

    QPushButton* button() const { return bValue_; }

protected:
    std::string panelName(const ModuleRecordHead&) const override { return "B-" + std::to_string(index_ + 1); }
    void readValue(ButtonInstance& button) override;
    void showValue() override;

private:
    void openLabelDialog();

    QPushButton* bValue_;
    ButtonLabel label_;
    bool on_ = false;
};

}  // namespace veltmark
