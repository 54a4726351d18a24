#pragma once
#include <QLabel>
#include <QWidget>
#include <span>
#include <vector>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "modules/clocks/ClockFrame.h"

namespace veltmark {

// A round lamp: bright while the gate it shows is up (or a hit is seen), dark while it is down.
class GateLamp : public QWidget {
public:
    explicit GateLamp(QWidget* parent);

    void setLit(bool lit);
    bool lit() const { return lit_; }
    // The fill the lamp shows now.
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
};

// Shows on an input's label how the type takes its Duration input now: the label's own caption in white
// for a duration code; yellow for a value above the codes, reading "Turbo" or "Hold" where the type has them.
void showDurationMode(QWidget& label, DurationMode mode, const QString& plain);

// One input of a clock panel, listed in the order of the instance's inputs: the caption beside its button,
// the end of the connect window's caption, the button's tool tip, and the row of the panel it sits in.
struct ClockInput {
    const char* caption;
    const char* connect;
    const char* tip;
    int row;
};

// Places of the clock panels' face, in twips: the name row on top, then one row per input with its caption
// left of its button; the output's box or lamp in the top right corner.
namespace ClockLayout {
inline constexpr int kWidth = 1440;
inline constexpr int kFirstRow = 255;
inline constexpr int kRowPitch = 270;
inline constexpr int kCaptionLeft = 30;
inline constexpr int kCaptionWidth = 360;
inline constexpr int kCaptionDrop = 45;  // a caption's top below its button's
inline constexpr int kCaptionHeight = 165;
inline constexpr int kButtonLeft = 420;
inline constexpr int kButtonWidth = 990;
inline constexpr QRect kOutPlace = PanelStyle::twips(1080, 15, 330, 225);
inline constexpr QRect kLampPlace = PanelStyle::twips(1245, 30, 165, 165);

constexpr int rowTop(int row) { return kFirstRow + row * kRowPitch; }
constexpr int panelHeight(int rows) { return rowTop(rows); }
}  // namespace ClockLayout

// The panel of a clock type whose face is a column of inputs: Clock, Stepper, Counter, Free Run, Arpeggio.
template <class Inst>
class ClockPanel : public PanelOf<Inst> {
public:
    QLabel* caption(int input) const { return captions_[input]; }

protected:
    ClockPanel(Desktop& desktop, TypeId type, int index, std::span<const ClockInput> inputs)
        : PanelOf<Inst>(desktop, type, index) {
        using namespace ClockLayout;
        using PanelStyle::twips;
        this->setPanelSize(kWidth, panelHeight(static_cast<int>(inputs.size())));
        for (const ClockInput& in : inputs) {
            const int top = rowTop(in.row);
            captions_.push_back(this->addLabel(QString::fromLatin1(in.caption),
                                               twips(kCaptionLeft, top + kCaptionDrop, kCaptionWidth, kCaptionHeight)));
            this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip),
                           twips(kButtonLeft, top, kButtonWidth, kRowPitch));
        }
    }

private:
    std::vector<QLabel*> captions_;
};

}  // namespace veltmark
