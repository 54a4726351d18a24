/*
 * XNote's panel adds a label for the instance's length name under the standard input column. read
 * copies the name from the instance, and showInstance puts it on the label.
 */
#include "modules/process/frmXNote.h"

namespace veltmark {

namespace {
constexpr int kNameRow = 1;
}  // namespace

frmXNote::frmXNote(Desktop& desktop, TypeId type, int index) : InputColumnPanel(desktop, type, index, kProcessFace) {
    // The height runs to the top of the row after the name row, so the name row is the panel's
    // last.
    setPanelSize(kProcessFace.width, kProcessFace.rowTop(kNameRow + 1));
    name_ = addLabel(QString(), kProcessFace.buttonPlace(kNameRow), Qt::AlignLeft | Qt::AlignVCenter);
}

void frmXNote::read(XNoteInstance& xnote) {
    InputColumnPanel::read(xnote);
    // The whole LengthName array is taken at its full size; the copy does not stop at a NUL.
    shownName_ = QString::fromLatin1(xnote.LengthName.data(), static_cast<qsizetype>(xnote.LengthName.size()));
}

void frmXNote::showInstance() {
    InputColumnPanel::showInstance();
    // The label is set only when the name differs, so an unchanged name is not set again on each
    // refresh.
    if (name_->text() != shownName_) name_->setText(shownName_);
}

}  // namespace veltmark
