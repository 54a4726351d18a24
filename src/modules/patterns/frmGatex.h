#pragma once
#include <array>

#include "gui/PanelOf.h"
#include "modules/patterns/Gatex.h"

class QAbstractButton;
class QLabel;

namespace veltmark {

class LampRow;
class Led;
class StepToggle;

// The panel of a pattern sequencer of N stages: the current pattern's steps as a row of check boxes, the
// stage lamps, the pattern number, the gate lamp, the copy button and the stage and pattern inputs. A view
// only: the patterns live in the instance's record, every edit goes to it, and the panel redraws from it.
template <int N>
class frmGatex final : public PanelOf<GatexInstance<N>> {
public:
    frmGatex(Desktop& desktop, TypeId type, int index);

    StepToggle* stepBox(int stage) const { return steps_[stage]; }
    LampRow* stageLamps() const { return lamps_; }
    Led* gateLamp() const { return gate_; }
    QLabel* patternNumber() const { return patternNumber_; }
    QAbstractButton* copyButton() const { return copy_; }

protected:
    void read(GatexInstance<N>& instance) override;
    void showInstance() override;
    // The copy button acts when it goes down, on the modifier keys held then.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs an edit on the instance, then redraws at once rather than at the next display tick.
    template <class F>
    void edit(F&& f);

    std::array<StepToggle*, N> steps_{};
    LampRow* lamps_;
    Led* gate_;
    QLabel* patternNumber_;
    QAbstractButton* copy_;

    // What read() copied for showInstance().
    std::array<bool, N> on_{};
    int pattern_ = 0;
    int stage_ = 0;
    bool gateOn_ = false;
};

extern template class frmGatex<8>;
extern template class frmGatex<16>;
extern template class frmGatex<32>;

using frmGatex08 = frmGatex<8>;
using frmGatex16 = frmGatex<16>;
using frmGatex32 = frmGatex<32>;

}  // namespace veltmark
