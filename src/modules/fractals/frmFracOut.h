#pragma once
#include <QCheckBox>
#include <QComboBox>

#include "gui/InputColumnPanel.h"
#include "modules/fractals/FracOut.h"

namespace veltmark {

// Frac Out's panel: its two inputs, the axis box ("=X" ticked, "=Y" clear) and the list of Fractal slots
// ("1" .. one per slot, "1" alone while there is none), and the output top right.
class frmFracOut final : public InputColumnPanel<FracOutInstance> {
public:
    frmFracOut(Desktop& desktop, TypeId type, int index);

    QCheckBox* axisBox() const { return cbXY_; }
    QComboBox* sourceList() const { return cbXmID_; }

protected:
    void read(FracOutInstance& inst) override;
    void showInstance() override;

private:
    QCheckBox* cbXY_;
    QComboBox* cbXmID_;
    bool readsX_ = false;
    int source_ = 0;
    int sources_ = 1;  // entries the source list should hold
};

}  // namespace veltmark
