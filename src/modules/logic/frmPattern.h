#pragma once
#include <QLabel>
#include <array>

#include "gui/PanelOf.h"
#include "gui/widgets/LedRow.h"
#include "gui/widgets/ValueBox.h"
#include "modules/logic/PatternFrame.h"

namespace veltmark {

// The panel of Invert and Mask: the input, the output, and a row of seven lamps that set the pattern,
// bit 6 on the left as the digits under them say, with the pattern as a number. The lamps stay usable
// under "Lock Modules".
template <class Inst>
class frmPattern final : public PanelOf<Inst> {
public:
    static constexpr int kBits = 7;

    frmPattern(Desktop& desktop, TypeId type, int index) : PanelOf<Inst>(desktop, type, index) {
        using PanelStyle::twips;
        this->setPanelSize(1290, 900);
        const InputDecl& in = Inst::kInputs[0];
        this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), twips(15, 255, 900, 270));
        out_->setGeometry(twips(945, 15, 330, 225));
        patternLabel_ = this->addLabel(QStringLiteral("0"), twips(960, 285, 315, 225), Qt::AlignCenter);
        lamps_ = new LedRow(this, kBits, Qt::Horizontal, QSize(10, 12), 12, QColor(255, 0, 0), QColor(96, 0, 0));
        lamps_->setGeometry(twips(15, 525, 1275, 210));
        lamps_->setToolTip(QString::fromLatin1(Inst::kLampsTip));
        QObject::connect(lamps_, &LedRow::lampPressed, this, [this](int lamp) {
            this->withModule([&](Inst& inst) { inst.toggleBit(bitOf(lamp)); });
            this->refresh();
        });
        for (int k = 0; k < kBits; ++k)
            this->addLabel(QString::number(bitOf(k)), twips(15 + 180 * k, 735, 180, 180), Qt::AlignLeft | Qt::AlignTop);
    }

    LedRow* lamps() const { return lamps_; }
    QLabel* patternLabel() const { return patternLabel_; }
    ValueBox* outBox() const { return out_; }
    // The lamp of bit `bit`, counted from the left.
    static constexpr int lampOf(int bit) { return kBits - 1 - bit; }

protected:
    void read(Inst& inst) override {
        pattern_ = inst.pattern();
        outValue_ = inst.Out;
    }
    void showInstance() override {
        out_->setValue(outValue_);
        patternLabel_->setText(QString::number(pattern_));
        std::uint32_t row = 0;
        for (int bit = 0; bit < kBits; ++bit)
            if ((pattern_ >> bit) & 1) row |= 1u << lampOf(bit);
        lamps_->setBits(row);
    }

private:
    static constexpr int bitOf(int lamp) { return kBits - 1 - lamp; }

    ValueBox* out_ = new ValueBox(this, ValueBox::Mode::Display);
    QLabel* patternLabel_;
    LedRow* lamps_;
    int pattern_ = 0;
    int outValue_ = 0;
};

using frmInvert = frmPattern<InvertInstance>;
using frmMask = frmPattern<MaskInstance>;

}  // namespace veltmark
