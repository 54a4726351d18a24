#pragma once
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <array>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/Led.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/StepToggle.h"
#include "modules/patterns/Gatex.h"

namespace veltmark {

// The places on the pattern sequencers' face.
namespace PatternFace {
using PanelStyle::twips;

// The members differ in their width only: each stage's check box widens the panel by 255 twips.
constexpr int widthTwips(int stages) { return 1845 + 255 * stages; }
constexpr int kHeightTwips = 450;

// The controls every member places alike.
constexpr QRect kStatusPlace = twips(30, 15, 180, 180);
constexpr QPoint kNamePlace = twips(255, 30, 330, 165).topLeft();
constexpr QRect kGatePlace = twips(1110, 15, 165, 165);
constexpr QRect kPatternPlace = twips(1350, -15, 270, 195);
constexpr QRect kCopyPlace = twips(1665, 30, 150, 150);
constexpr QRect kInputPlaces[] = {twips(15, 195, 900, 270), twips(915, 195, 900, 270)};  // Stage, Pattern
// Stage k's lamp and check box lie k pitches right of stage 0's.
constexpr QRect kFirstLamp = twips(1875, 15, 150, 150);
constexpr QRect kFirstStep = twips(1830, 195, 255, 225);
constexpr int kStagePitch = 255 / kTwipsPerPixel;

inline const QColor kInputFace(128, 255, 128);

inline const QString kCopyTip = QStringLiteral(
    "Click=Copy all patterns; Shift-Click=Paste patterns; Ctrl-Click=Fetch from previous pattern.");

// The modifier keys as the copy button's dispatch counts them: 1 Shift, 2 Ctrl, 4 Alt.
inline int shiftMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace PatternFace

// The panel of a pattern sequencer of N stages: the current pattern's steps as a row of check boxes, the
// stage lamps, the pattern number, the gate lamp, the copy button and the stage and pattern inputs. A view
// only: the patterns live in the instance's record, every edit goes to it, and the panel redraws from it.
template <int N>
class frmGatex final : public PanelOf<GatexInstance<N>> {
public:
    frmGatex(Desktop& desktop, TypeId type, int index);

    StepToggle* stepBox(int stage) const { return steps_[stage]; }
    LampRow* stageLamps() const { return lamps_; }
    Led* gateLamp() const { return gate_; }
    QLabel* patternNumber() const { return patternNumber_; }
    QAbstractButton* copyButton() const { return copy_; }

protected:
    void read(GatexInstance<N>& instance) override;
    void showInstance() override;
    // The copy button acts when it goes down, on the modifier keys held then.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs an edit on the instance, then redraws at once rather than at the next display tick.
    template <class F>
    void edit(F&& f);

    std::array<StepToggle*, N> steps_{};
    LampRow* lamps_;
    Led* gate_;
    QLabel* patternNumber_;
    QAbstractButton* copy_;

    // What read() copied for showInstance().
    std::array<bool, N> on_{};
    int pattern_ = 0;
    int stage_ = 0;
    bool gateOn_ = false;
};

template <int N>
frmGatex<N>::frmGatex(Desktop& desktop, TypeId type, int index) : PanelOf<GatexInstance<N>>(desktop, type, index) {
    using namespace PatternFace;
    this->setPanelSize(widthTwips(N), kHeightTwips);
    this->statusIcon()->setGeometry(kStatusPlace);
    this->nameLabel()->move(kNamePlace);
    for (const InputDecl& in : GatexInstance<N>::kInputs)
        this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), kInputPlaces[in.index])
            ->setFace(kInputFace);

    gate_ = new Led(this);
    gate_->setGeometry(kGatePlace);

    patternNumber_ = new QLabel(QStringLiteral("0"), this);
    patternNumber_->setGeometry(kPatternPlace);
    patternNumber_->setAlignment(Qt::AlignCenter);
    patternNumber_->setAutoFillBackground(true);
    patternNumber_->setPalette(PanelStyle::palette(PanelStyle::kNameBack, PanelStyle::kText));
    QFont small = PanelStyle::smallFont();
    small.setPixelSize(8);
    patternNumber_->setFont(small);

    auto* copy = new QToolButton(this);
    copy->setToolTip(kCopyTip);
    copy->setFocusPolicy(Qt::NoFocus);
    copy->setGeometry(kCopyPlace);
    copy->installEventFilter(this);
    copy_ = copy;

    lamps_ = new LampRow(this, N, kStagePitch, kFirstLamp.size(), LampRow::Shape::Circle);
    lamps_->move(kFirstLamp.topLeft());
    lamps_->setLit(0);
    for (int k = 0; k < N; ++k) {
        auto* step = new StepToggle(this, QString::number(k));
        step->setGeometry(kFirstStep.translated(kStagePitch * k, 0));
        QObject::connect(step, &QAbstractButton::clicked, this,
                         [this, k](bool on) { edit([&](GatexInstance<N>& g) { g.setStep(k, on); }); });
        steps_[k] = step;
    }
}

template <int N>
template <class F>
void frmGatex<N>::edit(F&& f) {
    this->withModule(std::forward<F>(f));
    this->refresh();
}

template <int N>
bool frmGatex<N>::eventFilter(QObject* watched, QEvent* event) {
    if (watched == copy_ && event->type() == QEvent::MouseButtonPress) {
        const int shift = PatternFace::shiftMask(static_cast<QMouseEvent*>(event)->modifiers());
        edit([&](GatexInstance<N>& g) { g.pressCopyButton(shift); });
    }
    return PanelOf<GatexInstance<N>>::eventFilter(watched, event);
}

template <int N>
void frmGatex<N>::read(GatexInstance<N>& instance) {
    for (int k = 0; k < N; ++k) on_[k] = instance.stepOn(k);
    pattern_ = instance.CurPattern;
    stage_ = instance.CurStage;
    gateOn_ = instance.output() != 0;
}

template <int N>
void frmGatex<N>::showInstance() {
    for (int k = 0; k < N; ++k) steps_[k]->setChecked(on_[k]);
    const QString number = QString::number(pattern_);
    if (patternNumber_->text() != number) patternNumber_->setText(number);
    lamps_->setLit(stage_);
    gate_->setLit(gateOn_);
}

}  // namespace veltmark
