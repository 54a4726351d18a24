/*
 * Builds the pattern sequencer's panel for 8, 16 and 32 stages. The constructor sizes it from a
 * per-size width table, then places the status icon, the name, both inputs, the gate lamp, the
 * pattern number, the copy button, the stage lamps and one step box per stage. A click on a step
 * box or a press on the copy button runs on the instance through edit(), which redraws at once.
 * read() copies the steps, current pattern, current stage and gate state into fields, and
 * showInstance() puts those fields on the widgets.
 */
#include "modules/patterns/frmGatex.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

#include "gui/PanelStyle.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/Led.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/StepToggle.h"

namespace veltmark {
namespace {

using PanelStyle::twips;

// What differs between the members: the client width, in twips.
struct PatternLayout {
    int stages;
    int widthTwips;
};
// Each width is 1845 twips plus 255 per stage; for 16 stages that is 1845 + 255 × 16 = 5925.
constexpr PatternLayout kLayouts[] = {{8, 3885}, {16, 5925}, {32, 10005}};
constexpr int kHeightTwips = 450;

// Evaluated at compile time by the constructor, whose static_assert checks the found row's stage
// count, so every instantiated N needs its row here.
constexpr PatternLayout layoutFor(int stages) {
    return *std::find_if(std::begin(kLayouts), std::end(kLayouts), [=](const PatternLayout& l) { return l.stages == stages; });
}

// The controls every member places alike.
constexpr QRect kStatusPlace = twips(30, 15, 180, 180);
constexpr QPoint kNamePlace = twips(255, 30, 330, 165).topLeft();
constexpr QRect kGatePlace = twips(1110, 15, 165, 165);
constexpr QRect kPatternPlace = twips(1350, -15, 270, 195);
constexpr QRect kCopyPlace = twips(1665, 30, 150, 150);
constexpr QRect kStageInputPlace = twips(15, 195, 900, 270);
constexpr QRect kPatternInputPlace = twips(915, 195, 900, 270);
// Stage k's lamp and check box lie k pitches right of stage 0's.
constexpr QRect kFirstLamp = twips(1875, 15, 150, 150);
constexpr QRect kFirstStep = twips(1830, 195, 255, 225);
// Integer division gives whole pixels; the lamps and the step boxes share this spacing, so each
// step box stays aligned with its lamp.
constexpr int kStagePitch = 255 / kTwipsPerPixel;

const QColor kInputFace(128, 255, 128);

const QString kCopyTip = QStringLiteral(
    "Click=Copy all patterns; Shift-Click=Paste patterns; Ctrl-Click=Fetch from previous pattern.");

// The modifier keys as the copy button's dispatch counts them: 1 Shift, 2 Ctrl, 4 Alt.
int shiftMask(Qt::KeyboardModifiers modifiers) {
    // Shift and Ctrl held together give 3.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

template <int N>
frmGatex<N>::frmGatex(Desktop& desktop, TypeId type, int index) : PanelOf<GatexInstance<N>>(desktop, type, index) {
    constexpr PatternLayout layout = layoutFor(N);
    static_assert(layout.stages == N);
    this->setPanelSize(layout.widthTwips, kHeightTwips);
    this->statusIcon()->setGeometry(kStatusPlace);
    this->nameLabel()->move(kNamePlace);
    // Both tips name the widest range, on every member.
    this->addInput(QStringLiteral(" Stage"), QStringLiteral("Stage 0-31"), kStageInputPlace)->setFace(kInputFace);
    this->addInput(QStringLiteral(" Pattern"), QStringLiteral("Pattern 0-127"), kPatternInputPlace)->setFace(kInputFace);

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

    // No clicked handler is connected: the event filter installed on it below handles the press,
    // and NoFocus keeps keyboard focus off it.
    auto* copy = new QToolButton(this);
    copy->setToolTip(kCopyTip);
    copy->setFocusPolicy(Qt::NoFocus);
    copy->setGeometry(kCopyPlace);
    copy->installEventFilter(this);
    copy_ = copy;

    // N lamps at the stage pitch; stage 0 stays lit until the first redraw.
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
        const int shift = shiftMask(static_cast<QMouseEvent*>(event)->modifiers());
        edit([&](GatexInstance<N>& g) { g.pressCopyButton(shift); });
    }
    // The press is still passed on, so the button also receives it.
    return PanelOf<GatexInstance<N>>::eventFilter(watched, event);
}

template <int N>
void frmGatex<N>::read(GatexInstance<N>& instance) {
    for (int k = 0; k < N; ++k) on_[k] = instance.stepOn(k);
    pattern_ = instance.CurPattern;
    stage_ = instance.CurStage;
    // The gate lamp is lit whenever the output is nonzero.
    gateOn_ = instance.output() != 0;
}

template <int N>
void frmGatex<N>::showInstance() {
    // setChecked does not emit clicked, so this redraw never calls back into edit().
    for (int k = 0; k < N; ++k) steps_[k]->setChecked(on_[k]);
    const QString number = QString::number(pattern_);
    // The label's text is replaced only when the number changed.
    if (patternNumber_->text() != number) patternNumber_->setText(number);
    lamps_->setLit(stage_);
    gate_->setLit(gateOn_);
}

// The three sizes that kLayouts has rows for.
template class frmGatex<8>;
template class frmGatex<16>;
template class frmGatex<32>;

}  // namespace veltmark
