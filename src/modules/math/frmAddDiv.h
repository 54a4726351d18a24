#pragma once
#include "modules/math/AddDiv.h"
#include "modules/math/frmMathFaces.h"

class QCheckBox;

namespace veltmark {

// AddDiv's panel: the generic input column with its operator signs, and the Negate box "Sub".
class frmAddDiv final : public InputColumnPanel<AddDivInstance> {
public:
    frmAddDiv(Desktop& desktop, TypeId type, int index);

    QCheckBox* negateBox() const { return negate_; }

protected:
    void read(AddDivInstance& addDiv) override;
    void showInstance() override;

private:
    QCheckBox* negate_;
    bool subtracts_ = false;
};

}  // namespace veltmark
