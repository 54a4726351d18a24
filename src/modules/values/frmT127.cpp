/*
 * Builds the #127 table panel: an editable step box and a display box. An edited number is stored
 * as the instance's Step, followed by refresh. showValue writes the step into the box only when it
 * has changed, and always writes the last output.
 */
#include "modules/values/frmT127.h"

#include <QLabel>

#include "gui/PanelStyle.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark {

frmT127::frmT127(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index), bxV1_(new ValueBox(this, ValueBox::Mode::Setting)),
      bxOut1_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(1290, 570);
    nameLabel()->move(twips(225, 30, 0, 0).topLeft());
    bxOut1_->setGeometry(twips(945, 15, 330, 225));
    bxV1_->setGeometry(twips(30, 240, 825, 285));
    bxV1_->setToolTip(QStringLiteral("Table Seq Page#127 Step to send"));
    connect(bxV1_, &ValueBox::valueEdited, this, [this](int step) {
        // Step is stored as a byte.
        withModule([&](T127Instance& t) { t.Step = static_cast<std::uint8_t>(step); });
        refresh();
    });
}

void frmT127::readValue(T127Instance& t) {
    step_ = t.Step;
    out_ = t.LastOut;
}

void frmT127::showValue() {
    // shownStep_ starts at -1, so the first showValue always fills the box.
    if (step_ != shownStep_) {
        shownStep_ = step_;
        bxV1_->setValue(step_);
    }
    bxOut1_->setValue(out_);
}

}  // namespace veltmark
