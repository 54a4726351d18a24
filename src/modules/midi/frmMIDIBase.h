#pragma once
#include <QPushButton>
#include <QRect>
#include <functional>
#include <optional>
#include <span>

#include "engine/ChannelSlot.h"
#include "engine/Inputs.h"
#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"

class QLabel;

namespace veltmark {

struct Timers;
class Utilities;

// The face of the MIDI output panels: one column of inputs, each with its label on the left, under the
// name row; the channel button at the top right and the enable switch at the bottom right. In twips.
namespace MidiLayout {
inline constexpr int kWidth = 1950;
inline constexpr int kFirstRow = 255;
inline constexpr int kRowStep = 210;
inline constexpr int kRowHeight = 195;
inline constexpr int kLabelLeft = 30;
inline constexpr int kLabelWidth = 510;
inline constexpr int kInputLeft = 570;
inline constexpr int kInputWidth = kWidth - kInputLeft - 30;

constexpr int rowTop(int row) { return kFirstRow + row * kRowStep; }
// The panel's height with `rows` rows under the name row.
constexpr int height(int rows) { return rowTop(rows) + 30; }
constexpr QRect labelPlace(int row) { return PanelStyle::twips(kLabelLeft, rowTop(row), kLabelWidth, kRowHeight); }
constexpr QRect inputPlace(int row) { return PanelStyle::twips(kInputLeft, rowTop(row), kInputWidth, kRowHeight); }
constexpr QRect channelPlace() { return PanelStyle::twips(kWidth - 510, 15, 480, kRowHeight); }
constexpr QRect enablePlace(int row) { return PanelStyle::twips(kWidth - 270, rowTop(row), 240, kRowStep); }
// A line of text across the panel, such as the name of the program sent last; in the enable switch's row,
// up to the switch.
constexpr QRect linePlace(int row) { return PanelStyle::twips(60, rowTop(row), kWidth - 120, kRowHeight); }
constexpr QRect lineBesideEnablePlace(int row) { return PanelStyle::twips(60, rowTop(row), kWidth - 390, kRowHeight); }
}  // namespace MidiLayout

// The rows a type's declared inputs take, the last one's included.
constexpr int inputRows(std::span<const InputDecl> inputs) {
    int rows = 0;
    for (const InputDecl& in : inputs) rows = in.row + 1 > rows ? in.row + 1 : rows;
    return rows;
}

// What the MIDI panels show in words.
namespace MidiCaptions {
// A note by name and octave: note 64 is "En : 5".
QString note(const Timers& timers, int note);
// A program with its name in the bank's list: "6. Violin"; the number alone when the list has no name.
QString program(const Utilities& utilities, int program, int bank);
// A bank with the name of its list file up to the first full stop: "5. Strings".
QString bank(const Utilities& utilities, int bank);
}  // namespace MidiCaptions

// A box of text on a panel that shows a value the way the value boxes do.
QLabel* makeInfoLabel(QWidget* panel, QRect place);

// The panel base of the MIDI types: the status icon asks before deleting, and the enable switch, pressed
// in, disables the instance. Where the instances (Inst) have a channel slot (channelSlot) and take the
// channel dialog's choice through chooseChannel, the channel button shows the slot ("1 A" .. "16 D") and
// opens the channel dialog. A family panel adds its inputs and its own controls in its constructor.
template <class Inst>
class frmMIDIBase : public PanelOf<Inst> {
public:
    frmMIDIBase(Desktop& desktop, TypeId type, int index) : PanelOf<Inst>(desktop, type, index) {
        this->setStatusForm(PanelBase::StatusForm::DeleteQuestion);
    }

    QPushButton* channelButton() const { return bChan_; }

protected:
    // The type's declared inputs, each in its row with its caption on the left.
    void addInputRows() {
        for (const InputDecl& in : Inst::kInputs) {
            if (*in.caption) this->addLabel(QString::fromLatin1(in.caption), MidiLayout::labelPlace(in.row));
            this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip),
                           MidiLayout::inputPlace(in.row));
        }
    }

    void addChannelButton(const QString& tip = QStringLiteral("Change MIDI Out Channel & Port")) {
        bChan_ = new QPushButton(QString::fromStdString(channelCaption(0)), this);
        bChan_->setGeometry(MidiLayout::channelPlace());
        bChan_->setToolTip(tip);
        bChan_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bChan_, &QAbstractButton::clicked, this, [this] { chooseChannel(); });
    }

    void addEnable(int row) {
        this->addEnableSwitch(QString(), MidiLayout::enablePlace(row))
            ->setToolTip(QStringLiteral("Click in to disable, out to enable"));
    }

    // A check button at `place`, in the label column of an input row or elsewhere: each click hands its
    // new state to the instance through set(instance, pressedIn).
    QPushButton* addSwitch(const QString& caption, const QString& tip, QRect place, std::function<void(Inst&, bool)> set) {
        auto* button = new QPushButton(caption, this);
        button->setCheckable(true);
        button->setGeometry(place);
        button->setToolTip(tip);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QAbstractButton::clicked, this, [this, set = std::move(set)](bool in) {
            this->withModule([&](Inst& inst) {
                set(inst, in);
                this->engine_.utilities.SetModified(true);
            });
            this->refresh();
        });
        return button;
    }

    void read(Inst& inst) override {
        if constexpr (requires { inst.channelSlot(); }) slot_ = inst.channelSlot();
    }
    void showInstance() override {
        if (bChan_) bChan_->setText(QString::fromStdString(channelCaption(slot_)));
    }

private:
    void chooseChannel() {
        int slot = 0;
        if (!this->withModule([&](Inst& inst) { slot = inst.channelSlot(); })) return;
        const std::optional<std::int16_t> chosen = this->askChannel(slot);
        if (!chosen) return;
        this->withModule([&](Inst& inst) {
            inst.chooseChannel(*chosen);
            this->engine_.utilities.SetModified(true);
        });
        this->refresh();
    }

    QPushButton* bChan_ = nullptr;
    int slot_ = 0;
};

}  // namespace veltmark
