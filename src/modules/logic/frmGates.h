#pragma once
#include <QLabel>
#include <array>

#include "gui/PanelOf.h"
#include "gui/widgets/RoundLamp.h"
#include "gui/widgets/ValueBox.h"
#include "modules/logic/Gates.h"

namespace veltmark {

// Gates' panel: the clock on top, then a row per gate, gate 0 first, with its button, its lamp and its bit
// number; the output top right. The gate buttons stay usable under "Lock Modules", the clock's does not.
class frmGates final : public PanelOf<GatesInstance> {
public:
    frmGates(Desktop& desktop, TypeId type, int index);

    RoundLamp* lamp(int gate) const { return lamps_[gate]; }
    ValueBox* outBox() const { return out_; }

protected:
    void read(GatesInstance& gates) override;
    void showInstance() override;

private:
    std::array<RoundLamp*, GatesInstance::kGates> lamps_{};
    ValueBox* out_;
    int outValue_ = 0;
};

}  // namespace veltmark
