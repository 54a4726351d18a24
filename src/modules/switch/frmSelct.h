#pragma once
#include <QCheckBox>

#include "gui/InputColumnPanel.h"
#include "modules/switch/Selct.h"

namespace veltmark {

// Select's panel: the value and select inputs with their captions, the gate box left of the output.
class frmSelct final : public InputColumnPanel<SelectInstance> {
public:
    frmSelct(Desktop& desktop, TypeId type, int index);

    QCheckBox* gateBox() const { return gate_; }

protected:
    void read(SelectInstance& select) override;
    void showInstance() override;

private:
    QCheckBox* gate_;
    bool shownGate_ = false;
};

}  // namespace veltmark
