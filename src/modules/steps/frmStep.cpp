/*
 * Builds the step sequencer panel for each stage count. The layout row for N sizes the panel and
 * spaces the stages, and the shared controls sit at fixed places, followed by a number label, a
 * lamp and a value box per stage. Each user action goes through edit, which runs an operation on
 * the instance through withModule and then refreshes the panel. read copies the instance's values,
 * current stage and output into the panel's own fields, and showInstance draws the controls from
 * those copies.
 */
#include "modules/steps/frmStep.h"

#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "gui/fill/FillEditor.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/UpDown.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark {
namespace {

// What differs between the members (pixels but the width): the 32-stage panel packs its value boxes edge
// to edge, starts them a little further left and narrows its up-down, to stay within its width.
struct StepLayout {
    int stages;
    int widthTwips;
    int pitch;        // from one stage's controls to the next
    int firstBox;     // left edge of stage 0's value box
    int upDownWidth;
};
constexpr StepLayout kLayouts[] = {
    {2, 2100, 23, 97, 20},   {4, 2790, 23, 97, 20},   {8, 4170, 23, 97, 20},   {12, 5550, 23, 97, 20},
    {16, 6930, 23, 97, 20},  {24, 9690, 23, 97, 20},  {32, 10995, 20, 94, 17},
};
constexpr int kHeightTwips = 450;

// Only used at compile time; the static_assert in the constructor checks that the row found is for
// N.
constexpr StepLayout layoutFor(int stages) {
    return *std::find_if(std::begin(kLayouts), std::end(kLayouts), [=](const StepLayout& l) { return l.stages == stages; });
}

// The controls every member places alike (pixels).
constexpr QRect kStatusPlace(2, 1, 12, 12);
constexpr QPoint kNamePlace(17, 2);
constexpr QRect kInputPlace(1, 13, 60, 18);
constexpr QRect kOutPlace(66, 1, 22, 15);
constexpr QRect kFillPlace(61, 17, 12, 13);
constexpr QPoint kUpDownPlace(73, 17);
constexpr int kUpDownHeight = 13;
// A stage's number, lamp and value box, relative to the left edge of its box.
constexpr QRect kStageNumber(-3, 2, 10, 10);
constexpr QPoint kLampPlace(9, 3);
constexpr QSize kLampSize(8, 7);
constexpr QRect kValuePlace(0, 11, 20, 14);

}  // namespace

template <int N>
frmStep<N>::frmStep(Desktop& desktop, TypeId type, int index) : PanelOf<StepInstance<N>>(desktop, type, index) {
    constexpr StepLayout layout = layoutFor(N);
    static_assert(layout.stages == N);
    this->setPanelSize(layout.widthTwips, kHeightTwips);
    this->statusIcon()->setGeometry(kStatusPlace);
    this->nameLabel()->move(kNamePlace);
    this->addInput(QStringLiteral(" Stage"), QStringLiteral("Stage Select"), kInputPlace);

    out_ = new ValueBox(this, ValueBox::Mode::Display);
    out_->setGeometry(kOutPlace);

    auto* fill = new QToolButton(this);
    fill->setText(QStringLiteral("F"));
    fill->setToolTip(QStringLiteral(" Fill "));
    fill->setFocusPolicy(Qt::NoFocus);
    fill->setGeometry(kFillPlace);
    // Opens the fill editor on this instance's values.
    QObject::connect(fill, &QAbstractButton::clicked, this, [this] { openFillEditor(); });
    fill_ = fill;

    // The same 0..127 range as the bus.
    upDown_ = new UpDown(this, 0, 127);
    upDown_->setGeometry(QRect(kUpDownPlace, QSize(layout.upDownWidth, kUpDownHeight)));
    upDown_->setToolTip(QStringLiteral("Inc/dec current stage"));
    // setCurrentStageValue clamps the value and puts it on the bus.
    QObject::connect(upDown_, &UpDown::valueChanged, this,
                     [this](int value) { edit([&](StepInstance<N>& s) { s.setCurrentStageValue(value); }); });

    lamps_ = new LampRow(this, N, layout.pitch, kLampSize);
    lamps_->move(layout.firstBox + kLampPlace.x(), kLampPlace.y());
    // Stage 0 is lit until the first showInstance draws the current stage.
    lamps_->setLit(0);
    for (int i = 0; i < N; ++i) {
        // The 8-stage panel puts stage 3's box at 97 + 23 * 3 = 166; the 32-stage panel puts it at
        // 94 + 20 * 3 = 154.
        const int left = layout.firstBox + layout.pitch * i;
        this->addLabel(QString::number(i), kStageNumber.translated(left, 0));
        auto* box = new ValueBox(this, ValueBox::Mode::Edit);
        box->setGeometry(kValuePlace.translated(left, 0));
        box->setToolTip(QStringLiteral("Enter Stage Value 0-127"));
        // The typed text is parsed by setStageValue, and the refresh in edit then shows the value
        // it used.
        QObject::connect(box, &ValueBox::valueEdited, this, [this, i, box] {
            const std::string text = box->text().toStdString();
            edit([&](StepInstance<N>& s) { s.setStageValue(i, text); });
        });
        // A picked stage stays current until the stage input changes its stage.
        QObject::connect(box, &ValueBox::pressed, this, [this, i] { edit([&](StepInstance<N>& s) { s.pickStage(i); }); });
        boxes_[i] = box;
    }
}

template <int N>
template <class F>
void frmStep<N>::edit(F&& f) {
    this->withModule(std::forward<F>(f));
    // The refresh after every operation shows what the operation changed.
    this->refresh();
}

template <int N>
void frmStep<N>::openFillEditor() {
    // Runs the desktop's fill editor for this type and index, titled with the panel's name; the
    // refresh afterwards shows the values it handed back.
    veltmark::openFillEditor(this->desktop_, this->type_, this->index_, this->nameLabel()->text());
    this->refresh();
}

template <int N>
void frmStep<N>::read(StepInstance<N>& instance) {
    values_ = instance.StageValues;
    stage_ = instance.CurStage;
    output_ = instance.output();
}

template <int N>
void frmStep<N>::showInstance() {
    // Only boxes whose value changed are written.
    for (int i = 0; i < N; ++i)
        if (boxes_[i]->value() != values_[i]) boxes_[i]->setValue(values_[i]);
    lamps_->setLit(stage_);
    out_->setValue(output_);
    // The up-down follows the current stage's value.
    upDown_->setValue(values_[stage_]);
}

template class frmStep<2>;
template class frmStep<4>;
template class frmStep<8>;
template class frmStep<12>;
template class frmStep<16>;
template class frmStep<24>;
template class frmStep<32>;

}  // namespace veltmark
