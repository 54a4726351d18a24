#pragma once
#include <QComboBox>

#include "gui/PanelOf.h"
#include "gui/widgets/ValueBox.h"
#include "modules/random/URanOut.h"

namespace veltmark {

// MRand Out's panel: the list of Multi Rand slots ("1" .. one per slot, "1" alone while there is none),
// the channel list "1" .. "127", and the output top right.
class frmURanOut final : public PanelOf<URanOutInstance> {
public:
    frmURanOut(Desktop& desktop, TypeId type, int index);

    QComboBox* sourceList() const { return cbXmID_; }
    QComboBox* channelList() const { return cbChan_; }
    ValueBox* outBox() const { return out_; }

protected:
    void read(URanOutInstance& tap) override;
    void showInstance() override;

private:
    QComboBox* cbXmID_;
    QComboBox* cbChan_;
    ValueBox* out_;
    int outValue_ = 0;
    int channel_ = 0;
    int source_ = 0;
    int sources_ = 1;  // entries the source list should hold
};

}  // namespace veltmark
