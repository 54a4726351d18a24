#pragma once
#include "modules/logic/GHold.h"
#include "modules/logic/frmLogicFrame.h"

namespace veltmark {

// GHold's panel: Input, Delay and Hold, with the Turbo box left of the Input button captioned by its state.
class frmGHold final : public InputColumnPanel<GHoldInstance> {
public:
    frmGHold(Desktop& desktop, TypeId type, int index);

    QCheckBox* turboBox() const { return turbo_; }

protected:
    void read(GHoldInstance& hold) override;
    void showInstance() override;

private:
    void showTurbo(bool on);

    QCheckBox* turbo_;
    bool shownTurbo_ = false;
};

}  // namespace veltmark
