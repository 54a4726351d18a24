/*
 * Builds the MouseOut panel: one list chooses which mouse output is monitored, one chooses the pad
 * by position, and a box shows the last output. User choices go to the instance and are followed
 * by refresh. showValue rebuilds the pad list only when the pad count changed, numbering the items
 * from 1.
 */
#include "modules/values/frmMouseOut.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "gui/PanelStyle.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark {

frmMouseOut::frmMouseOut(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index), cbChan_(new QComboBox(this)), cbXmID_(new QComboBox(this)),
      bxOut_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(1290, 570);
    nameLabel()->move(twips(225, 30, 0, 0).topLeft());
    bxOut_->setGeometry(twips(945, 15, 330, 225));
    cbChan_->setGeometry(twips(30, 255, 585, 285));
    cbChan_->setToolTip(QStringLiteral("Mouse output to monitor"));
    cbXmID_->setGeometry(twips(660, 255, 585, 285));
    cbXmID_->setToolTip(QStringLiteral("Mouse Pad Module to get data from"));
    for (QComboBox* list : {cbChan_, cbXmID_}) list->setFocusPolicy(Qt::NoFocus);
    // The output list is filled once from the fixed names.
    for (const char* name : MouseOutInstance::kOutputNames) cbChan_->addItem(QString::fromLatin1(name));
    // activated fires only on a user choice, not on setCurrentIndex, so showValue does not loop
    // back here.
    connect(cbChan_, &QComboBox::activated, this, [this](int pos) {
        withModule([&](MouseOutInstance& out) { out.chooseOutput(pos); });
        refresh();
    });
    connect(cbXmID_, &QComboBox::activated, this, [this](int pos) {
        withModule([&](MouseOutInstance& out) { out.choosePad(pos); });
        refresh();
    });
}

void frmMouseOut::readValue(MouseOutInstance& out) {
    output_ = out.OutputSel;
    padItems_ = out.PadItems;
    padPos_ = out.PadListPos;
    out_ = out.LastOut;
}

void frmMouseOut::showValue() {
    // The lists are set by the program here: what they report then is no choice of the user's.
    const QSignalBlocker blockChan(cbChan_);
    const QSignalBlocker blockPads(cbXmID_);
    if (cbChan_->currentIndex() != output_) cbChan_->setCurrentIndex(output_);
    // Rebuilt only when the count changes: 3 pads list 1, 2 and 3.
    if (cbXmID_->count() != padItems_) {
        cbXmID_->clear();
        for (int k = 1; k <= padItems_; ++k) cbXmID_->addItem(QString::number(k));
    }
    // After a rebuild the list's current item may differ from the instance's, so it is set again
    // here.
    if (cbXmID_->currentIndex() != padPos_) cbXmID_->setCurrentIndex(padPos_);
    bxOut_->setValue(out_);
}

}  // namespace veltmark
