#pragma once
#include "modules/clocks/Arpeg.h"
#include "modules/clocks/frmClockFrame.h"

namespace veltmark {

class ValueBox;

// The Arpeggio's panel: Note, % On, Steps and Clock, and the step put out.
class frmArpeg final : public ClockPanel<ArpegInstance> {
public:
    frmArpeg(Desktop& desktop, TypeId type, int index);

    ValueBox* outBox() const { return out_; }

protected:
    void read(ArpegInstance& arpeg) override;
    void showInstance() override;

private:
    ValueBox* out_;
    int step_ = 0;
    DurationMode mode_ = DurationMode::Code;
};

}  // namespace veltmark
