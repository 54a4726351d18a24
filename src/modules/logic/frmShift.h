#pragma once
#include "modules/logic/Shift.h"
#include "modules/logic/frmLogicFrame.h"

namespace veltmark {

// Shift's panel: the value and the amount, and below them the Left and Rot boxes.
class frmShift final : public InputColumnPanel<ShiftInstance> {
public:
    frmShift(Desktop& desktop, TypeId type, int index);

    QCheckBox* leftBox() const { return left_; }
    QCheckBox* rotBox() const { return rot_; }

protected:
    void read(ShiftInstance& shift) override;
    void showInstance() override;

private:
    QCheckBox* left_;
    QCheckBox* rot_;
    bool shownLeft_ = false;
    bool shownRot_ = false;
};

}  // namespace veltmark
