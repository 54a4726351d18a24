#pragma once
#include <array>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/widgets/RoundLamp.h"
#include "gui/widgets/ValueBox.h"
#include "modules/switch/Relay.h"
#include "modules/switch/Switch.h"

namespace veltmark {

// The switch face in twips: the select row, then one row per switched input with its button, its number
// and its lamp; the output top right.
namespace switch_face {
inline constexpr int kWidth = 1290;
inline constexpr int kFirstRow = 255;
inline constexpr int kRowPitch = 270;
inline constexpr int kButtonLeft = 15;
inline constexpr int kButtonWidth = 900;
inline constexpr int kNumberLeft = 900;
inline constexpr int kNumberSize = 180;
inline constexpr int kLampLeft = 1095;
inline constexpr int kLampSize = 150;
inline constexpr QRect kOutPlace = PanelStyle::twips(945, 15, 330, 225);

constexpr int rowTop(int row) { return kFirstRow + row * kRowPitch; }
}  // namespace switch_face

// The panel of a switch (Switch2 .. Switch16 and the Relay). The switched inputs stay usable under "Lock
// Modules", so a locked patch can still be repatched by what it plays; the select input does not.
template <class Inst>
class frmSwitch final : public PanelOf<Inst> {
public:
    frmSwitch(Desktop& desktop, TypeId type, int index)
        : PanelOf<Inst>(desktop, type, index), out_(new ValueBox(this, ValueBox::Mode::Display)) {
        using namespace switch_face;
        using PanelStyle::twips;
        this->setPanelSize(kWidth, rowTop(Inst::kSwitched + 1));
        for (const InputDecl& in : Inst::kInputs) {
            const bool switched = in.index < Inst::kSwitched;
            this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip),
                           twips(kButtonLeft, rowTop(in.row), kButtonWidth, kRowPitch),
                           switched ? PanelBase::InputLock::Open : PanelBase::InputLock::Locked);
            if (!switched) continue;
            this->addLabel(QString::number(in.index),
                           twips(kNumberLeft, rowTop(in.row) + (kRowPitch - kNumberSize) / 2, kNumberSize, kNumberSize),
                           Qt::AlignCenter);
            auto* lamp = new RoundLamp(this);
            lamp->setGeometry(twips(kLampLeft, rowTop(in.row) + (kRowPitch - kLampSize) / 2, kLampSize, kLampSize));
            lamps_[in.index] = lamp;
        }
        lamps_[0]->setLit(true);
        out_->setGeometry(kOutPlace);
    }

    RoundLamp* lamp(int input) const { return lamps_[input]; }
    ValueBox* outBox() const { return out_; }

protected:
    void read(Inst& inst) override {
        outValue_ = inst.Out;
        selected_ = inst.CurSel;
    }

    // Only a change of selection touches the lamps: the old one goes dark, the new one lights.
    void showInstance() override {
        out_->setValue(outValue_);
        if (selected_ == lit_) return;
        lamps_[lit_]->setLit(false);
        lamps_[selected_]->setLit(true);
        lit_ = selected_;
    }

private:
    std::array<RoundLamp*, Inst::kSwitched> lamps_{};
    ValueBox* out_;
    int outValue_ = 0;
    int selected_ = 0;  // read from the instance
    int lit_ = 0;       // the lamp shown lit
};

}  // namespace veltmark
