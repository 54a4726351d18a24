#pragma once
#include "gui/PanelOf.h"
#include "modules/math/Carry.h"

class QComboBox;

namespace veltmark {

class RoundLamp;
class ValueBox;

// Carry's panel: the list of Minus slots to take the borrow of, the output and its lamp "Cy".
class frmCarry final : public PanelOf<CarryInstance> {
public:
    frmCarry(Desktop& desktop, TypeId type, int index);

    QComboBox* minusList() const { return list_; }
    ValueBox* outBox() const { return out_; }
    RoundLamp* lamp() const { return lamp_; }

protected:
    void read(CarryInstance& carry) override;
    void showInstance() override;

private:
    QComboBox* list_;
    ValueBox* out_;
    RoundLamp* lamp_;

    // What read() copied for showInstance().
    int choices_ = 1;
    int shown_ = 0;
    int outValue_ = 0;
    bool lit_ = false;
};

}  // namespace veltmark
