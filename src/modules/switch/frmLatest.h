#pragma once
#include <array>

#include "gui/PanelOf.h"
#include "gui/widgets/ValueBox.h"
#include "modules/switch/Latest.h"

namespace veltmark {

// Latest's panel: a row per input with its button and, right of it, the box of what that input passed on
// when it was last the latest, the latest one in the output's colour and the others grey.
class frmLatest final : public PanelOf<LatestInstance> {
public:
    frmLatest(Desktop& desktop, TypeId type, int index);

    ValueBox* outBox() const { return out_; }
    ValueBox* inputBox(int input) const { return boxes_[input]; }
    // Whether the box of this input is shown as the latest's.
    bool highlighted(int input) const;

protected:
    void read(LatestInstance& latest) override;
    void showInstance() override;

private:
    ValueBox* out_;
    std::array<ValueBox*, 3> boxes_{};
    int outValue_ = 0;
    std::array<int, 3> passed_{};
    int latest_ = 0;  // read from the instance
    int lit_ = 0;     // the box shown highlighted
};

}  // namespace veltmark
