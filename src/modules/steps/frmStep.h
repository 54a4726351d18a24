#pragma once
#include <array>
#include <cstdint>

#include "gui/PanelOf.h"
#include "modules/steps/Step.h"

class QAbstractButton;

namespace veltmark {

class LampRow;
class UpDown;
class ValueBox;

// The panel of a step sequencer of N stages: per stage its number, lamp and value box, then the output
// value, the "Stage Select" input, the fill button and the up-down of the current stage. A view only: the
// values live in the instance, every edit goes to it, and the panel redraws from it.
template <int N>
class frmStep final : public PanelOf<StepInstance<N>> {
public:
    frmStep(Desktop& desktop, TypeId type, int index);

    ValueBox* valueBox(int stage) const { return boxes_[stage]; }
    ValueBox* outputBox() const { return out_; }
    LampRow* stageLamps() const { return lamps_; }
    UpDown* upDown() const { return upDown_; }
    QAbstractButton* fillButton() const { return fill_; }

protected:
    void read(StepInstance<N>& instance) override;
    void showInstance() override;

private:
    // Runs an edit on the instance, then redraws at once rather than at the next display tick.
    template <class F>
    void edit(F&& f);
    void openFillEditor();

    std::array<ValueBox*, N> boxes_{};
    ValueBox* out_;
    LampRow* lamps_;
    UpDown* upDown_;
    QAbstractButton* fill_;

    // What read() copied for showInstance().
    std::array<std::uint8_t, N> values_{};
    int stage_ = 0;
    int output_ = 0;
};

extern template class frmStep<2>;
extern template class frmStep<4>;
extern template class frmStep<8>;
extern template class frmStep<12>;
extern template class frmStep<16>;
extern template class frmStep<24>;
extern template class frmStep<32>;

using frmStep2 = frmStep<2>;
using frmStep4 = frmStep<4>;
using frmStep8 = frmStep<8>;
using frmStep12 = frmStep<12>;
using frmStep16 = frmStep<16>;
using frmStep24 = frmStep<24>;
using frmStep32 = frmStep<32>;

}  // namespace veltmark
