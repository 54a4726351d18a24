#pragma once
#include "gui/widgets/ValueBox.h"
#include "modules/tables/TWrite.h"
#include "modules/tables/frmTablePanel.h"

namespace veltmark {

// TWrite's panel: the table panel with the inputs captioned and, beside the step and value inputs, the
// values they carry.
class frmTWrite final : public frmTablePanel<TWriteInstance> {
public:
    frmTWrite(Desktop& desktop, TypeId type, int index);

    ValueBox* stepBox() const { return bxStep_; }
    ValueBox* inputBox() const { return bxInput_; }

protected:
    void read(TWriteInstance& inst) override;
    void showInstance() override;

private:
    ValueBox* bxStep_;
    ValueBox* bxInput_;
    int step_ = 0;
    int value_ = 0;
};

}  // namespace veltmark
