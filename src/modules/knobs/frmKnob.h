#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <array>
#include <cstdint>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "gui/widgets/KnobGrid.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/ValueBox.h"
#include "modules/knobs/KnobSeq.h"

namespace veltmark {

// The places on the knob sequencers' face (pixels). The members differ only in their number of knobs:
// each widens the panel by one knob.
namespace KnobFace {

constexpr int widthTwips(int knobs) { return 1215 + 345 * knobs; }
constexpr int kHeightTwips = 690;

constexpr QRect kStatusPlace(2, 1, 12, 12);
constexpr QPoint kNamePlace(17, 2);
constexpr QRect kInputPlace(1, 14, 74, 16);
constexpr QRect kOutPlace(1, 31, 22, 13);
constexpr QRect kFillPlace(25, 31, 12, 13);
constexpr QRect kKnobSetPlace(39, 31, 12, 13);
constexpr QRect kLockPlace(53, 31, 24, 13);
constexpr QPoint kRowPlace(78, 20);
// A knob's lamp and number, relative to the knob's top left corner.
constexpr QPoint kLampPlace(8, -7);
constexpr QSize kLampSize(7, 6);
constexpr QRect kNumberPlace(-4, -8, 11, 9);

}  // namespace KnobFace

// The panel of a knob sequencer of N knobs: the knob row with a lamp and a number above each knob, the
// output value, the "Stage Select" input, the fill, knob picture and lock buttons. A view only: the values
// live in the instance, every edit goes to it, and the panel redraws from it.
template <int N>
class frmKnob final : public PanelOf<KnobInstance<N>> {
public:
    frmKnob(Desktop& desktop, TypeId type, int index);
    // A press still open when the panel goes ends as a release, so its instance runs on.
    ~frmKnob() override;

    KnobGrid* knobRow() const { return knobs_; }
    LampRow* stageLamps() const { return lamps_; }
    ValueBox* outputBox() const { return out_; }
    QAbstractButton* fillButton() const { return fill_; }
    QAbstractButton* knobSetButton() const { return knobSet_; }
    QCheckBox* lockBox() const { return lock_; }

protected:
    void read(KnobInstance<N>& instance) override;
    void showInstance() override;

private:
    // Runs an edit on the instance, then redraws at once rather than at the next display tick.
    template <class F>
    void edit(F&& f);
    void openFillEditor();

    KnobGrid* knobs_;
    LampRow* lamps_;
    ValueBox* out_;
    QAbstractButton* fill_;
    QAbstractButton* knobSet_;
    QCheckBox* lock_;

    // What read() copied for showInstance().
    std::array<std::uint8_t, N> values_{};
    int stage_ = 0;
    int output_ = 0;
    int set_ = 0;
    bool locked_ = false;
};


template <int N>
frmKnob<N>::frmKnob(Desktop& desktop, TypeId type, int index) : PanelOf<KnobInstance<N>>(desktop, type, index) {
    using namespace KnobFace;
    this->setPanelSize(widthTwips(N), kHeightTwips);
    this->statusIcon()->setGeometry(kStatusPlace);
    this->nameLabel()->move(kNamePlace);
    for (const InputDecl& in : KnobInstance<N>::kInputs)
        this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), kInputPlace);

    out_ = new ValueBox(this, ValueBox::Mode::Display);
    out_->setGeometry(kOutPlace);

    auto button = [this](const char* caption, const char* tip, QRect place) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(caption));
        b->setToolTip(QString::fromLatin1(tip));
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(place);
        return b;
    };
    fill_ = button("F", " Fill ", kFillPlace);
    QObject::connect(fill_, &QAbstractButton::clicked, this, [this] { openFillEditor(); });
    knobSet_ = button("1", "Knob Graphics", kKnobSetPlace);
    QObject::connect(knobSet_, &QAbstractButton::clicked, this,
                     [this] { edit([](KnobInstance<N>& k) { k.nextKnobSet(); }); });
    lock_ = new QCheckBox(QStringLiteral("L"), this);
    lock_->setToolTip(QStringLiteral("Lock"));
    lock_->setFocusPolicy(Qt::NoFocus);
    lock_->setGeometry(kLockPlace);
    // A light box, so that its tick shows on the dark face.
    QPalette light = lock_->palette();
    light.setColor(QPalette::Base, PanelStyle::kButtonFace);
    lock_->setPalette(light);
    QObject::connect(lock_, &QCheckBox::clicked, this,
                     [this](bool on) { edit([on](KnobInstance<N>& k) { k.setLocked(on); }); });

    knobs_ = new KnobGrid(this, N, 1);
    knobs_->move(kRowPlace);
    QObject::connect(knobs_, &KnobGrid::knobPressed, this, [this](const KnobMouse& m) {
        edit([&](KnobInstance<N>& k) { k.pressKnob(m.column, m.buttons, m.shift, m.value); });
    });
    QObject::connect(knobs_, &KnobGrid::knobDragged, this, [this](const KnobMouse& m) {
        edit([&](KnobInstance<N>& k) { k.dragKnob(m.buttons, m.shift, m.value); });
    });
    QObject::connect(knobs_, &KnobGrid::knobReleased, this,
                     [this] { edit([](KnobInstance<N>& k) { k.releaseKnob(); }); });

    lamps_ = new LampRow(this, N, Xtras::KnobPixels, kLampSize);
    lamps_->move(kRowPlace + kLampPlace);
    lamps_->setLit(0);
    for (int k = 0; k < N; ++k)
        this->addLabel(QString::number(k), kNumberPlace.translated(kRowPlace + QPoint(k * Xtras::KnobPixels, 0)));
}

template <int N>
frmKnob<N>::~frmKnob() {
    // The grid outlives this part of the panel: it must report nothing more to it.
    QObject::disconnect(knobs_, nullptr, this, nullptr);
    if (knobs_->pressOpen()) this->withModule([](KnobInstance<N>& k) { k.releaseKnob(); });
}

template <int N>
template <class F>
void frmKnob<N>::edit(F&& f) {
    this->withModule(std::forward<F>(f));
    this->refresh();
}

template <int N>
void frmKnob<N>::openFillEditor() {
    veltmark::openFillEditor(this->desktop_, this->type_, this->index_, this->nameLabel()->text());
    this->refresh();
}

template <int N>
void frmKnob<N>::read(KnobInstance<N>& instance) {
    values_ = instance.KnobVal;
    stage_ = instance.CurrentStage;
    output_ = instance.output();
    set_ = instance.KnobSet;
    locked_ = instance.locked();
}

template <int N>
void frmKnob<N>::showInstance() {
    knobs_->setKnobSet(set_);
    knobs_->setValues(values_);
    lamps_->setLit(stage_);
    out_->setValue(output_);
    knobSet_->setText(QString::number(set_ + 1));
    lock_->setChecked(locked_);
}

}  // namespace veltmark
