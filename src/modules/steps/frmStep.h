#pragma once
#include <QLabel>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <string>

#include "gui/PanelOf.h"
#include "gui/fill/FillEditor.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/UpDown.h"
#include "gui/widgets/ValueBox.h"
#include "modules/steps/Step.h"

namespace veltmark {

// The places on the step sequencers' face.
namespace StepFace {

// What differs between the members (pixels but the width). Each stage widens the panel by 345 twips;
// the 32-stage panel packs its value boxes edge to edge, starts them a little further left and narrows its
// up-down, to stay within its width.
struct StepLayout {
    int widthTwips;
    int pitch;        // from one stage's controls to the next
    int firstBox;     // left edge of stage 0's value box
    int upDownWidth;
};
constexpr StepLayout layoutFor(int stages) {
    if (stages == 32) return {10995, 20, 94, 17};
    return {1410 + 345 * stages, 23, 97, 20};
}
constexpr int kHeightTwips = 450;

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

}  // namespace StepFace

// The panel of a step sequencer of N stages: per stage its number, lamp and value box, then the output
// value, the "Stage Select" input, the fill button and the up-down of the current stage. A view only: the
// values live in the instance, every edit goes to it, and the panel redraws from it.
template <int N>
class frmStep final : public PanelOf<StepInstance<N>> {
public:
    frmStep(Desktop& desktop, TypeId type, int index);

    ValueBox* valueBox(int stage) const { return boxes_[stage]; }
    ValueBox* outputBox() const { return out_; }
    LampRow* stageLamps() const { return lamps_; }
    UpDown* upDown() const { return upDown_; }
    QAbstractButton* fillButton() const { return fill_; }

protected:
    void read(StepInstance<N>& instance) override;
    void showInstance() override;

private:
    // Runs an edit on the instance, then redraws at once rather than at the next display tick.
    template <class F>
    void edit(F&& f);
    void openFillEditor();

    std::array<ValueBox*, N> boxes_{};
    ValueBox* out_;
    LampRow* lamps_;
    UpDown* upDown_;
    QAbstractButton* fill_;

    // What read() copied for showInstance().
    std::array<std::uint8_t, N> values_{};
    int stage_ = 0;
    int output_ = 0;
};


template <int N>
frmStep<N>::frmStep(Desktop& desktop, TypeId type, int index) : PanelOf<StepInstance<N>>(desktop, type, index) {
    using namespace StepFace;
    constexpr StepLayout layout = layoutFor(N);
    this->setPanelSize(layout.widthTwips, kHeightTwips);
    this->statusIcon()->setGeometry(kStatusPlace);
    this->nameLabel()->move(kNamePlace);
    for (const InputDecl& in : StepInstance<N>::kInputs)
        this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), kInputPlace);

    out_ = new ValueBox(this, ValueBox::Mode::Display);
    out_->setGeometry(kOutPlace);

    auto* fill = new QToolButton(this);
    fill->setText(QStringLiteral("F"));
    fill->setToolTip(QStringLiteral(" Fill "));
    fill->setFocusPolicy(Qt::NoFocus);
    fill->setGeometry(kFillPlace);
    QObject::connect(fill, &QAbstractButton::clicked, this, [this] { openFillEditor(); });
    fill_ = fill;

    upDown_ = new UpDown(this, 0, 127);
    upDown_->setGeometry(QRect(kUpDownPlace, QSize(layout.upDownWidth, kUpDownHeight)));
    upDown_->setToolTip(QStringLiteral("Inc/dec current stage"));
    QObject::connect(upDown_, &UpDown::valueChanged, this,
                     [this](int value) { edit([&](StepInstance<N>& s) { s.setCurrentStageValue(value); }); });

    lamps_ = new LampRow(this, N, layout.pitch, kLampSize);
    lamps_->move(layout.firstBox + kLampPlace.x(), kLampPlace.y());
    lamps_->setLit(0);
    for (int i = 0; i < N; ++i) {
        const int left = layout.firstBox + layout.pitch * i;
        this->addLabel(QString::number(i), kStageNumber.translated(left, 0));
        auto* box = new ValueBox(this, ValueBox::Mode::Edit);
        box->setGeometry(kValuePlace.translated(left, 0));
        box->setToolTip(QStringLiteral("Enter Stage Value 0-127"));
        QObject::connect(box, &ValueBox::valueEdited, this, [this, i, box] {
            const std::string text = box->text().toStdString();
            edit([&](StepInstance<N>& s) { s.setStageValue(i, text); });
        });
        QObject::connect(box, &ValueBox::pressed, this, [this, i] { edit([&](StepInstance<N>& s) { s.pickStage(i); }); });
        boxes_[i] = box;
    }
}

template <int N>
template <class F>
void frmStep<N>::edit(F&& f) {
    this->withModule(std::forward<F>(f));
    this->refresh();
}

template <int N>
void frmStep<N>::openFillEditor() {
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
    for (int i = 0; i < N; ++i)
        if (boxes_[i]->value() != values_[i]) boxes_[i]->setValue(values_[i]);
    lamps_->setLit(stage_);
    out_->setValue(output_);
    upDown_->setValue(values_[stage_]);
}

}  // namespace veltmark
