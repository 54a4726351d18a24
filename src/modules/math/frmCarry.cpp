/*
 * Builds Carry's panel: a list of Minus slot numbers, an output box and the Cy lamp. Choosing an
 * entry passes its zero-based position to the instance, drops the list's focus and refreshes.
 * read() copies the choice count, the chosen entry, the output and the lamp, and showInstance()
 * updates the widgets from those copies, touching the list only where it differs.
 */
#include "modules/math/frmCarry.h"

#include <QComboBox>

#include "gui/PanelStyle.h"
#include "gui/widgets/RoundLamp.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark {

frmCarry::frmCarry(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index),
      list_(new QComboBox(this)),
      out_(new ValueBox(this, ValueBox::Mode::Display)),
      lamp_(new RoundLamp(this)) {
    setPanelSize(1290, 525);
    out_->setGeometry(PanelStyle::twips(945, 15, 330, 225));
    list_->setGeometry(PanelStyle::twips(90, 225, 585, 285));
    list_->setToolTip(QStringLiteral("Minus  Module to test for carry"));
    // One entry to match the default choices_ of 1 until the first showInstance.
    list_->addItem(QStringLiteral("1"));
    lamp_->setGeometry(PanelStyle::twips(1020, 315, 150, 150));
    addLabel(QStringLiteral("Cy"), PanelStyle::twips(765, 285, 165, 165));
    // activated fires only on a user's choice, so the programmatic changes in showInstance never
    // call choose.
    connect(list_, &QComboBox::activated, this, [this](int entry) {
        withModule([&](CarryInstance& carry) { carry.choose(entry); });
        // The focus leaves the list, so that keys typed next do not change the choice.
        list_->clearFocus();
        refresh();
    });
}

void frmCarry::read(CarryInstance& carry) {
    choices_ = carry.choices();
    shown_ = carry.shownChoice();
    outValue_ = carry.Out;
    lit_ = carry.Lamp;
}

void frmCarry::showInstance() {
    // E.g. choices_ of 3 rebuilds the list as 1, 2, 3; the blocker keeps the clear and refill from
    // emitting signals.
    if (list_->count() != choices_) {
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (int k = 1; k <= choices_; ++k) list_->addItem(QString::number(k));
    }
    // shown_ is a zero-based index: 0 selects the entry "1".
    if (list_->currentIndex() != shown_) {
        const QSignalBlocker quiet(list_);
        list_->setCurrentIndex(shown_);
    }
    out_->setValue(outValue_);
    lamp_->setLit(lit_);
}

}  // namespace veltmark
