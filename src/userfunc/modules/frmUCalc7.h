#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "gui/PanelOf.h"
#include "gui/widgets/LampGrid.h"
#include "userfunc/modules/UFO.h"

namespace veltmark::userfunc {

// The UFO panel: slot chooser and output, and the indicators the slot chooses: a round lamp, a press
// button read as In1, or a text pad that is also a mouse pad.
class frmUCalc7 final : public PanelOf<UFOInstance> {
public:
    frmUCalc7(Desktop& desktop, TypeId type, int index);

    QComboBox* slotChooser() const { return cbFn_; }
    QLabel* outputBox() const { return bxOut1_; }
    QLabel* pad() const { return pad_; }
    QPushButton* button() const { return chkA_; }
    LampGrid* lamp() const { return lamp_; }

protected:
    void read(UFOInstance& inst) override;
    void showInstance() override;

private:
    QComboBox* cbFn_;
    QLabel* bxOut1_;
    QLabel* pad_;
    QPushButton* chkA_;
    LampGrid* lamp_;
    int slot_ = 0, out_ = 0, mode_ = 1;
    bool lampOn_ = false, buttonDown_ = false;
    std::string padText_, buttonTip_, slotTip_;
};

}  // namespace veltmark::userfunc
