/*
 * read takes the tap's choice count and shown entry; showInstance rebuilds the numbered list only
 * when that count changed, then selects the entry. Picking an entry passes it to choose and
 * refreshes.
 */
#include "modules/events/frmDLTap.h"

#include <QComboBox>

namespace veltmark {

frmDLTap::frmDLTap(Desktop& desktop, TypeId type, int index)
    : InputColumnPanel(desktop, type, index, EventsFace::kTap), list_(new QComboBox(this)) {
    list_->setGeometry(PanelStyle::twips(945, 255, 450, 285));
    list_->setToolTip(QStringLiteral("Delay Module to tap data from"));
    list_->addItem(QStringLiteral("1"));
    connect(list_, &QComboBox::activated, this, [this](int entry) {
        withModule([&](DLTapInstance& tap) { tap.choose(entry); });
        // The focus leaves the list, so that keys typed next do not change the choice.
        list_->clearFocus();
        refresh();
    });
}

void frmDLTap::read(DLTapInstance& tap) {
    InputColumnPanel::read(tap);
    choices_ = tap.choices();
    shown_ = tap.shownChoice();
}

void frmDLTap::showInstance() {
    InputColumnPanel::showInstance();
    // Blocks the list's signals while it is rebuilt and set.
    const QSignalBlocker quiet(list_);
    if (list_->count() != choices_) {
        list_->clear();
        for (int k = 1; k <= choices_; ++k) list_->addItem(QString::number(k));
    }
    // A shown_ of -1 leaves no entry selected.
    if (list_->currentIndex() != shown_) list_->setCurrentIndex(shown_);
}

}  // namespace veltmark
