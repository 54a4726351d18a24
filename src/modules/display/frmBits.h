#pragma once
#include "gui/PanelOf.h"
#include "modules/display/Pitch.h"

class QLabel;

namespace veltmark {

class LedRow;

// Bits' panel: the input, its value, and its seven bits as lamps, bit 6 leftmost.
class frmBits final : public PanelOf<BitsInstance> {
public:
    frmBits(Desktop& desktop, TypeId type, int index);

    QLabel* valueLabel() const { return value_; }
    // Whether the lamp above the label of bit `bit` is lit.
    bool lit(int bit) const;

protected:
    void read(BitsInstance& bits) override { readValue_ = bits.LastShown; }
    void showInstance() override;

private:
    QLabel* value_;
    LedRow* lamps_;
    int readValue_ = 0;
    int shown_ = 0;
};

}  // namespace veltmark
