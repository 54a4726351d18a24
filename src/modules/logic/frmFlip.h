#pragma once
#include "modules/logic/Flip.h"
#include "modules/logic/frmLogicFrame.h"

namespace veltmark {

// Flip's panel: Set and Reset, and right of them the feedback box with "FB" under it.
class frmFlip final : public InputColumnPanel<FlipInstance> {
public:
    frmFlip(Desktop& desktop, TypeId type, int index);

    QCheckBox* feedBackBox() const { return feedBack_; }

protected:
    void read(FlipInstance& flip) override;
    void showInstance() override;

private:
    QCheckBox* feedBack_;
    bool shownFeedBack_ = false;
};

}  // namespace veltmark
