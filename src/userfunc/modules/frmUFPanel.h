#pragma once
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QString>
#include <QToolButton>
#include <array>
#include <string>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/widgets/Led.h"
#include "gui/widgets/RoundLamp.h"
#include "gui/widgets/SourceButton.h"
#include "userfunc/modules/UFFrame.h"

namespace veltmark::userfunc {

// Where a user-function panel's controls stand (twips). Input row r has its button at buttonTop + r * kRow;
// a panel that grows is height0 high with no value input shown and one row higher per input shown.
struct UFPanelLayout {
    int width;
    int height0;
    int grow;  // twips per value input shown; 0 for a panel of one size
    int buttonLeft;
    int buttonTop;
    QRect cbFn;
    QRect bxOut;
    QRect lbText;  // empty for a panel without a text line
    int lampTop;   // the first row lamp's top; rows from the ninth on stand 15 twips higher
};

constexpr UFPanelLayout layoutOf(UFType type) {
    using PanelStyle::twips;
    const QRect chooser = twips(15, 240, 570, 285);
    const QRect narrowOut = twips(600, 270, 330, 225);
    const QRect wideOut = twips(1020, 30, 330, 225);
    const QRect wideText = twips(615, 285, 735, 225);
    const QRect buttonsSlots = twips(930, 255, 570, 285);
    const QRect buttonsOut = twips(1155, 15, 330, 225);
    const QRect buttonsText = twips(30, 795, 1440, 225);
    switch (type) {
    case UFType::UCV: return {960, 825, 270, 30, 540, chooser, narrowOut, {}, 0};
    case UFType::UCXV: return {1380, 810, 270, 30, 540, chooser, wideOut, wideText, 900};
    case UFType::UFXV: return {1380, 555, 270, 30, 540, chooser, wideOut, wideText, 600};
    case UFType::UC1:
    case UFType::UF2: return {1500, 1035, 0, 15, 255, buttonsSlots, buttonsOut, buttonsText, 0};
    default: return {960, 555, 270, 30, 540, chooser, narrowOut, {}, 0};
    }
}

// The panel of a user-function type with inputs: the slot chooser and the output, a button per input (the
// clock's included), and as the type has them press buttons, lamps beside the inputs and a text line. A
// growing panel shows as many rows as the slot asks for inputs; hidden inputs keep their connections.
template <class Inst>
class frmUFPanel final : public PanelOf<Inst> {
public:
    static constexpr UFPanelLayout kLayout = layoutOf(Inst::kUFType);
    static constexpr int kRow = 270;

    frmUFPanel(Desktop& desktop, TypeId type, int index) : PanelOf<Inst>(desktop, type, index) {
        using PanelStyle::twips;
        cbFn_ = new QComboBox(this);
        for (int slot = 0; slot < kSlots; ++slot) cbFn_->addItem(QString::number(slot));
        cbFn_->setGeometry(kLayout.cbFn);
        cbFn_->setFocusPolicy(Qt::ClickFocus);
        QObject::connect(cbFn_, &QComboBox::activated, this, [this](int slot) {
            this->withModule([&](Inst& inst) { inst.chooseSlot(slot); });
            cbFn_->clearFocus();  // the keyboard goes back to the desktop
            this->refresh();
        });
        bxOut1_ = new QLabel(QStringLiteral("0"), this);
        bxOut1_->setGeometry(kLayout.bxOut);
        bxOut1_->setAlignment(Qt::AlignCenter);
        bxOut1_->setAutoFillBackground(true);
        bxOut1_->setPalette(PanelStyle::palette(Qt::black, PanelStyle::kValueText));
        QFont bold = bxOut1_->font();
        bold.setBold(true);
        bxOut1_->setFont(bold);
        for (const InputDecl& in : Inst::kInputs)
            buttons_[in.index] = this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip),
                                                twips(kLayout.buttonLeft, kLayout.buttonTop + in.row * kRow, 900, kRow));
        if constexpr (Inst::kLabel) {
            lbText_ = this->addLabel(QString(), kLayout.lbText, Qt::AlignLeft | Qt::AlignVCenter);
            lbText_->setPalette(PanelStyle::palette(PanelStyle::kFace, PanelStyle::kText));
        }
        if constexpr (Inst::kButtons > 0) addPressButtons();
        for (int k = 0; k < Inst::kValueInputs && Inst::kLamps > 0; ++k) {
            const int top = kLayout.lampTop + kRow * k - (k >= 8 ? 15 : 0);
            lamps_[k] = new RoundLamp(this);
            lamps_[k]->setGeometry(twips(1140, top, 150, 150));
            this->addLabel(QString::number(k), twips(945, top - 15, 180, 180), Qt::AlignCenter)
                ->setPalette(PanelStyle::palette(PanelStyle::kFace, PanelStyle::kText));
        }
        if constexpr (Inst::kLamps > Inst::kValueInputs) clockLamp_ = new Led(this);
        if (clockLamp_) clockLamp_->setGeometry(twips(1035, 600, 225, 150));
        layOut(Inst::kShownMax);
    }

    QComboBox* slotChooser() const { return cbFn_; }
    QLabel* outputBox() const { return bxOut1_; }
    QLabel* textLine() const { return lbText_; }
    QToolButton* pressButton(int i) const { return chkA_[i]; }
    // Lamp k beside value input k; the clock's lamp follows the sixteen.
    bool lampLit(int k) const { return k < Inst::kValueInputs ? lamps_[k]->lit() : clockLamp_->lit(); }

protected:
    void read(Inst& inst) override {
        slot_ = inst.StoredSlot;
        out_ = inst.LastOut;
        shown_ = inst.shownValueInputs();
        tips_ = inst.Tips;
        pressed_ = inst.Pressed;
        lit_ = inst.Lamps;
        if constexpr (Inst::kLabel) label_ = inst.LastLabel;
        slotTip_ = this->engine_.template state<UserFunctions>().SlotDesc[inst.CurrentSlot];
    }

    void showInstance() override {
        PanelOf<Inst>::showInstance();
        if (cbFn_->currentIndex() != slot_) {
            const QSignalBlocker quiet(cbFn_);
            cbFn_->setCurrentIndex(slot_);
        }
        const QString out = QString::number(out_);
        if (bxOut1_->text() != out) bxOut1_->setText(out);
        layOut(shown_);
        for (int k = 0; k < Inst::kInputCount; ++k) showTip(buttons_[k], k, Inst::kInputs[k].tip);
        if constexpr (Inst::kButtons > 0) {
            for (int i = 0; i < Inst::kButtons; ++i) {
                showTip(chkA_[i], Inst::kInputCount + i, Inst::kButtonTips[i]);
                if (chkA_[i]->isChecked() != pressed_[i]) chkA_[i]->setChecked(pressed_[i]);
            }
        }
        for (int k = 0; k < Inst::kLamps; ++k) {
            if (k < Inst::kValueInputs)
                lamps_[k]->setLit(lit_[k]);
            else
                clockLamp_->setLit(lit_[k]);
        }
        if (lbText_) {
            const QString text = QString::fromStdString(label_);
            if (lbText_->text() != text) lbText_->setText(text);
        }
        const QString slotTip = QString::fromStdString(slotTip_);
        if (this->nameLabel()->toolTip() != slotTip) this->nameLabel()->setToolTip(slotTip);
    }

private:
    // The press buttons, read as the inputs after the connected ones.
    void addPressButtons() {
        for (int i = 0; i < Inst::kButtons; ++i) {
            auto* press = new QToolButton(this);
            press->setCheckable(true);
            press->setGeometry(PanelStyle::twips(960 + 180 * i, 600, 150, 150));
            press->setFocusPolicy(Qt::NoFocus);  // a click leaves the keyboard where it was
            press->setToolTip(QString::fromLatin1(Inst::kButtonTips[i]));
            QObject::connect(press, &QToolButton::clicked, this, [this, i] {
                this->withModule([&](Inst& inst) { inst.toggleButton(i); });
                this->refresh();
            });
            chkA_[i] = press;
        }
    }

    void showTip(QWidget* control, int k, const char* declared) {
        const QString tip = tips_[k].empty() ? QString::fromLatin1(declared) : QString::fromStdString(tips_[k]);
        if (control->toolTip() != tip) control->setToolTip(tip);
    }

    // Shows n value inputs, or n press buttons on a type with buttons; the clock's button always shows.
    void layOut(int n) {
        if (n == laidOut_) return;
        laidOut_ = n;
        if constexpr (Inst::kButtons > 0) {
            for (int i = 0; i < Inst::kButtons; ++i) chkA_[i]->setVisible(i < n);
        } else {
            for (int k = 0; k < Inst::kValueInputs; ++k) buttons_[Inst::kFirstValue + k]->setVisible(k < n);
        }
        const int grown = Inst::kButtons > 0 ? 0 : kLayout.grow * n;
        this->setPanelSize(kLayout.width, kLayout.height0 + grown);
    }

    QComboBox* cbFn_;
    QLabel* bxOut1_;
    QLabel* lbText_ = nullptr;
    std::array<SourceButton*, Inst::kInputCount> buttons_{};
    std::array<QToolButton*, Inst::kButtons> chkA_{};
    std::array<RoundLamp*, Inst::kValueInputs> lamps_{};
    Led* clockLamp_ = nullptr;
    int slot_ = 0;
    int out_ = 0;
    int shown_ = 0;
    int laidOut_ = -1;
    std::array<std::string, Inst::kTipCount> tips_;
    std::array<bool, Inst::kButtons> pressed_{};
    std::array<bool, Inst::kLamps> lit_{};
    std::string label_;
    std::string slotTip_;
};

}  // namespace veltmark::userfunc
