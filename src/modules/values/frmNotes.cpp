/*
 * Builds the note panel: a menu filled from kDurationMenu and a display box. Picking a row calls
 * choose on the instance and then refresh, and showValue puts the instance's Choice and output
 * back.
 */
#include "modules/values/frmNotes.h"

#include <QLabel>
#include <QComboBox>

#include "gui/PanelStyle.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark {

frmNotes::frmNotes(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index), cbNotes_(new QComboBox(this)),
      bxOut1_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(1290, 570);
    nameLabel()->move(twips(225, 30, 0, 0).topLeft());
    bxOut1_->setGeometry(twips(945, 15, 330, 225));
    cbNotes_->setGeometry(twips(30, 240, 825, 285));
    cbNotes_->setToolTip(QStringLiteral("Menu of available note values"));
    cbNotes_->setFocusPolicy(Qt::NoFocus);
    for (const DurationMenuEntry& entry : kDurationMenu)
        cbNotes_->addItem(QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size())));
    // Starts with nothing selected, matching choice_'s -1.
    cbNotes_->setCurrentIndex(-1);
    // activated is emitted only for the user's own picks, so showValue's setCurrentIndex never
    // comes back here.
    connect(cbNotes_, &QComboBox::activated, this, [this](int row) {
        withModule([&](NotesInstance& notes) { notes.choose(row); });
        refresh();
    });
}

void frmNotes::readValue(NotesInstance& notes) {
    choice_ = notes.Choice;
    out_ = notes.output();
}

void frmNotes::showValue() {
    // Set only on a difference, so an unchanged choice leaves the menu alone.
    if (cbNotes_->currentIndex() != choice_) cbNotes_->setCurrentIndex(choice_);
    bxOut1_->setValue(out_);
}

}  // namespace veltmark
