#pragma once
#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <array>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "gui/widgets/Knob.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/UpDown.h"
#include "modules/runs/frmStageFace.h"
#include "modules/sliders/Slide.h"
#include "modules/sliders/frmSlideColumns.h"

namespace veltmark {

// The places on the slider sequencers' face (pixels), alike for every member; the columns lie right of
// them, from x = 85.
namespace slide_face {
inline constexpr QRect kStatusPlace(3, 3, 12, 12);
inline constexpr QPoint kNamePlace(17, 4);
inline constexpr QRect kOutPlace(62, 1, 22, 15);
inline constexpr QRect kInputPlace(3, 16, 60, 18);
inline constexpr QRect kStagePlace(64, 18, 18, 15);
inline constexpr QRect kFillPlace(3, 35, 27, 18);
inline constexpr QPoint kKnobPlace(34, 37);
inline constexpr QRect kUpDownPlace(61, 39, 16, 21);
inline constexpr QRect kNormPlace(3, 69, 36, 16);
inline constexpr QRect kUndoPlace(39, 69, 36, 16);
inline const QColor kInputFace(128, 255, 128);
inline const QColor kCommandFace(192, 255, 255);
// The knob's modifier presses: Shift the top, Alt the middle, Ctrl 0, which the limit takes as 1.
inline constexpr Knob::Presets kLimitPresets{127, 64, 0};

// A number in bold on black. A label rather than the value box: it changes with every move of a stroke,
// and a label repaints at a fraction of a line edit's cost.
inline QLabel* addReadout(QWidget* panel, const QColor& text, const char* tip, QRect place) {
    auto* label = new QLabel(QStringLiteral("0"), panel);
    label->setAutoFillBackground(true);
    label->setPalette(PanelStyle::palette(PanelStyle::kNameBack, text));
    label->setFont(PanelStyle::smallFont(true));
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(QString::fromLatin1(tip));
    label->setGeometry(place);
    return label;
}
inline void showNumber(QLabel* label, int value) {
    const QString text = QString::number(value);
    if (label->text() != text) label->setText(text);
}

// A command button on the light cyan face of this panel.
inline QToolButton* addCommand(QWidget* panel, const char* caption, const char* tip, QRect place) {
    QToolButton* button = stage_face::addButton(panel, caption, tip, place);
    QPalette p = button->palette();
    p.setColor(QPalette::Button, kCommandFace);
    button->setPalette(p);
    return button;
}
}  // namespace slide_face

// The panel of a slider sequencer of N stages: the values are drawn with the mouse on the columns, the
// scale limit set with the knob, the current stage's value stepped with the up-down. A view: every edit
// goes to the instance, and the panel redraws from it.
template <int N>
class frmSlide final : public PanelOf<SlideInstance<N>> {
public:
    using Inst = SlideInstance<N>;
    static constexpr int kPitch = slidePitch<N>();

    frmSlide(Desktop& desktop, TypeId type, int index) : PanelOf<Inst>(desktop, type, index) {
        using namespace slide_face;
        this->setPanelSize(slide_geometry::width(N, kPitch) * kTwipsPerPixel, slide_geometry::kHeight * kTwipsPerPixel);
        this->statusIcon()->setGeometry(kStatusPlace);
        this->nameLabel()->move(kNamePlace);
        for (const InputDecl& in : Inst::kInputs)
            this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), kInputPlace)->setFace(kInputFace);
        out_ = addReadout(this, PanelStyle::kValueText, "", kOutPlace);
        stage_ = addReadout(this, stage_face::kStageText, "Current stage", kStagePlace);
        fill_ = addCommand(this, "Fill", "", kFillPlace);
        QObject::connect(fill_, &QAbstractButton::clicked, this, [this] { openFill(); });
        knob_ = new Knob(this);
        knob_->move(kKnobPlace);
        knob_->setToolTip(QStringLiteral("Scale Limit"));
        knob_->setPresets(kLimitPresets);
        QObject::connect(knob_, &Knob::valueChanged, this, [this](int k) { edit([&](Inst& s) { s.setLimit(k); }); });
        upDown_ = new UpDown(this, 0, slide_geometry::kDefaultLimit);
        upDown_->setGeometry(kUpDownPlace);
        upDown_->setToolTip(QStringLiteral("Adjust value of current stage"));
        QObject::connect(upDown_, &UpDown::valueChanged, this,
                         [this](int v) { edit([&](Inst& s) { s.setCurrentStageValue(v); }); });
        norm_ = addCommand(this, "Norm", "Normalize to Range", kNormPlace);
        QObject::connect(norm_, &QAbstractButton::clicked, this, [this] { edit([](Inst& s) { s.Normalize(); }); });
        undo_ = addCommand(this, "Undo", "Undo Last Scale", kUndoPlace);
        undo_->setEnabled(false);
        QObject::connect(undo_, &QAbstractButton::clicked, this, [this] { edit([](Inst& s) { s.Undo(); }); });

        columns_ = new SlideColumns(this, N, kPitch);
        QObject::connect(columns_, &SlideColumns::strokeStarted, this,
                         [this](int stage, int value) { edit([&](Inst& s) { s.beginStroke(stage, value); }); });
        QObject::connect(columns_, &SlideColumns::strokeMoved, this, [this](bool leftAlone, int stage, int value) {
            edit([&](Inst& s) { s.strokeTo(leftAlone, stage, value); });
        });
        QObject::connect(columns_, &SlideColumns::strokeEnded, this, [this] { edit([](Inst& s) { s.endStroke(); }); });
        QObject::connect(columns_, &SlideColumns::hovered, this, [this](int stage) {
            hover_ = stage;
            this->refresh();
        });
    }
    // A panel closed mid-stroke still lets its module run again.
    ~frmSlide() override {
        if (columns_->stroking()) this->withModule([](Inst& s) { s.endStroke(); });
    }

    SlideColumns* columns() const { return columns_; }
    QLabel* outputBox() const { return out_; }
    QLabel* stageBox() const { return stage_; }
    Knob* limitKnob() const { return knob_; }
    UpDown* upDown() const { return upDown_; }
    QAbstractButton* fillButton() const { return fill_; }
    QAbstractButton* normButton() const { return norm_; }
    QAbstractButton* undoButton() const { return undo_; }

protected:
    void read(Inst& s) override {
        values_ = s.StageValues;
        limit_ = s.ScaleLimit;
        stageShown_ = s.CurStage;
        output_ = s.playing();
        undoReady_ = s.UndoReady;
    }
    void showInstance() override {
        columns_->showValues(values_, limit_, stageShown_);
        // The hover readout shows the stored value under the pointer, which may pass the limit.
        const bool hovering = hover_ >= 0 && hover_ < N;
        slide_face::showNumber(stage_, hovering ? hover_ : stageShown_);
        slide_face::showNumber(out_, hovering ? values_[hover_] : output_);
        upDown_->setMaximum(limit_);
        upDown_->setValue(output_);
        // The knob keeps what the user turned it to (Ctrl shows 0 for a limit of 1) until the limit moves.
        if (limit_ != knobLimit_) {
            knob_->setValue(limit_);
            knobLimit_ = limit_;
        }
        undo_->setEnabled(undoReady_);
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowDeactivate) columns_->loseStroke();
        return PanelOf<Inst>::event(e);
    }

private:
    template <class F>
    void edit(F&& f) {
        this->withModule([&](Inst& s) {
            f(s);
            knobLimit_ = s.ScaleLimit;
        });
        this->refresh();
    }
    void openFill() {
        openFillEditor(this->desktop_, this->type_, this->index_, this->nameLabel()->text());
        this->refresh();
    }

    SlideColumns* columns_;
    QLabel* out_;
    QLabel* stage_;
    QAbstractButton* fill_;
    Knob* knob_;
    UpDown* upDown_;
    QAbstractButton* norm_;
    QAbstractButton* undo_;
    int hover_ = -1;  // the stage under the pointer, -1 away from the columns
    int knobLimit_ = -1;  // the limit the knob was last set to or turned to
    // What read() copied for showInstance().
    std::array<std::uint8_t, N> values_{};
    int limit_ = slide_geometry::kDefaultLimit;
    int stageShown_ = 0;
    int output_ = 0;
    bool undoReady_ = false;
};

}  // namespace veltmark
