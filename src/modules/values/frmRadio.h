#pragma once
#include <array>
#include <cstdint>

#include "modules/values/Radio.h"
#include "modules/values/frmValueFrame.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QRadioButton;

namespace veltmark {

class KnobGrid;
class UpDown;
class ValueBox;

// Radio's panel: eight option buttons over their eight knobs, the selected button's number and value, the
// up-down that sets that value exactly, the fill, knob picture and lock buttons.
class frmRadio final : public frmValueFrame<RadioInstance> {
public:
    frmRadio(Desktop& desktop, TypeId type, int index);
    ~frmRadio() override;

    QRadioButton* optionButton(int k) const { return opButton_[k]; }
    KnobGrid* knobs() const { return iKnobs_; }
    UpDown* upDown() const { return UpDown1_; }
    QCheckBox* lockBox() const { return chkLock_; }
    QAbstractButton* knobSetButton() const { return cmdKnobSet_; }
    QAbstractButton* fillButton() const { return btnFill_; }
    QLabel* stageBox() const { return lbStage_; }
    ValueBox* outBox() const { return bxOut1_; }

protected:
    void readValue(RadioInstance& radio) override;
    void showValue() override;

private:
    template <class F>
    void edit(F&& f);
    void openFill();

    std::array<QRadioButton*, RadioInstance::kButtons> opButton_{};
    KnobGrid* iKnobs_;
    UpDown* UpDown1_;
    QCheckBox* chkLock_;
    QAbstractButton* cmdKnobSet_;
    QAbstractButton* btnFill_;
    QLabel* lbStage_;
    ValueBox* bxOut1_;

    std::array<std::uint8_t, RadioInstance::kButtons> values_{};
    int sel_ = 0;
    int shownStage_ = 0;
    int shownOut_ = 0;
    int style_ = 0;
    bool locked_ = false;
};

}  // namespace veltmark
