#pragma once
#include <QComboBox>

#include "gui/PanelOf.h"
#include "gui/widgets/ValueBox.h"
#include "modules/switch/SelOut.h"

namespace veltmark {

// Sel Out's panel: the channel list ("1" .. "16", "m0" .. "m6") and the list of Select slots, one item per
// slot whether in use or free, "1" alone while there is no Select; the output top right.
class frmSelOut final : public PanelOf<SelOutInstance> {
public:
    frmSelOut(Desktop& desktop, TypeId type, int index);

    QComboBox* channelList() const { return chan_; }
    QComboBox* selectList() const { return parent_; }
    ValueBox* outBox() const { return out_; }

protected:
    void read(SelOutInstance& selOut) override;
    void showInstance() override;

private:
    QComboBox* chan_;
    QComboBox* parent_;
    ValueBox* out_;
    int outValue_ = 0;
    int chanShown_ = 0;
    int parentShown_ = 0;  // the stored Select index; no item is chosen where the list lacks it
    int slots_ = 1;        // items the parent list should hold
};

}  // namespace veltmark
