#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/ValueBox.h"
#include "modules/runs/Run.h"
#include "modules/runs/frmStageFace.h"

namespace veltmark {

// The places on the run sequencers' face (twips): one row of status, name and output, one of the stage
// input, the fill button and the stage number. Alike for every member but the fill button of Run64.
namespace run_face {
using PanelStyle::twips;
inline constexpr int kWidth = 1410;
inline constexpr int kHeight = 450;
inline constexpr QRect kStatusPlace = twips(30, 15, 180, 180);
inline constexpr QPoint kNamePlace(17, 2);
inline constexpr QRect kOutPlace = twips(1050, 15, 330, 225);
inline constexpr QRect kInputPlace = twips(15, 195, 900, 270);
inline constexpr QRect kStagePlace = twips(1110, 255, 270, 195);
constexpr QRect fillPlace(int stages) { return twips(stages == 64 ? 900 : 915, 240, 165, 210); }
}  // namespace run_face

// The panel of a run sequencer of N stages: no control per stage, the values are edited in the fill
// editor that "F" opens. A view only: it shows the instance's output and stage.
template <int N>
class frmRun final : public PanelOf<RunInstance<N>> {
public:
    frmRun(Desktop& desktop, TypeId type, int index) : PanelOf<RunInstance<N>>(desktop, type, index) {
        using namespace run_face;
        this->setPanelSize(kWidth, kHeight);
        this->statusIcon()->setGeometry(kStatusPlace);
        this->nameLabel()->move(kNamePlace);
        for (const InputDecl& in : RunInstance<N>::kInputs)
            this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), kInputPlace);
        out_ = new ValueBox(this, ValueBox::Mode::Display);
        out_->setToolTip(QStringLiteral("Output"));
        out_->setGeometry(kOutPlace);
        fill_ = stage_face::addButton(this, "F", "Fill", fillPlace(N));
        QObject::connect(fill_, &QAbstractButton::clicked, this, [this] { openFill(); });
        stage_ = stage_face::addNumberBox(this, stage_face::kStageText, "Step#", kStagePlace);
    }

    ValueBox* outputBox() const { return out_; }
    ValueBox* stageBox() const { return stage_; }
    QAbstractButton* fillButton() const { return fill_; }

protected:
    void read(RunInstance<N>& run) override {
        output_ = run.output();
        stageShown_ = run.CurStage;
    }
    void showInstance() override {
        out_->setValue(output_);
        stage_->setValue(stageShown_);
    }

private:
    void openFill() {
        openFillEditor(this->desktop_, this->type_, this->index_, this->nameLabel()->text());
        this->refresh();
    }

    ValueBox* out_;
    QAbstractButton* fill_;
    ValueBox* stage_;
    // What read() copied for showInstance().
    int output_ = 0;
    int stageShown_ = 0;
};

}  // namespace veltmark
