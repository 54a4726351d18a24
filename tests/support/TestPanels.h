/*
 * Gives SumInstance a panel on the PanelOf base. The constructor lays out two labels, two input
 * boxes and a display box in twips. read copies the bus value at the instance's bus address into
 * value_, and showInstance writes that copy to the display box. A few protected PanelBase members
 * are made public so tests can call them directly.
 */
#pragma once
// Panels for the test types, shaped like the math family's Divide panel: what a family panel writes on
// the panel base.
#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/widgets/ValueBox.h"
#include "support/TestTypes.h"

namespace veltmark::test {

class SumPanel : public PanelOf<SumInstance> {
public:
    SumPanel(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
        using PanelStyle::twips;
        setPanelSize(1290, 795);
        addLabel(QStringLiteral("Num"), twips(30, 300, 300, 165));
        addLabel(QStringLiteral("Div"), twips(120, 555, 210, 165));
        addInput(QStringLiteral(" Numerator"), QStringLiteral("Numerator"), twips(390, 255, 900, 270));
        addInput(QStringLiteral(" Divisor"), QStringLiteral("Divisor"), twips(390, 525, 900, 270));
        out_->setGeometry(twips(945, 15, 330, 225));
    }

    ValueBox* out() const { return out_; }
    using PanelBase::setStatusForm;
    using PanelBase::addEnableSwitch;
    using PanelBase::askChannel;

protected:
    void read(SumInstance& instance) override { value_ = engine_.modLists.ValueBus[instance.busAddress()]; }
    void showInstance() override { out_->setValue(value_); }

private:
    // Set by a default member initializer, so the box already exists when the constructor body
    // gives it its geometry.
    ValueBox* out_ = new ValueBox(this, ValueBox::Mode::Display);
    int value_ = 0;
};

}  // namespace veltmark::test
