/*
 * Panel for Bio Flags: an input column plus a combo box choosing which Bio Sequencer to follow. A
 * choice goes straight to the instance and marks the patch modified. read copies the chosen index
 * and the sequencer count from the instance, and showInstance rebuilds and selects the list from
 * those copies.
 */
#include "modules/files/frmBioFlag.h"

namespace veltmark {
namespace {

constexpr InputFace kBioFlagFace{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 0,
    .buttonLeft = 30,
    .buttonWidth = 1230,
    .outPlace = {},
    .lampPlace = PanelStyle::twips(1020, 30, 195, 195),
};

}  // namespace

frmBioFlag::frmBioFlag(Desktop& desktop, TypeId type, int index) : InputColumnPanel(desktop, type, index, kBioFlagFace) {
    using PanelStyle::twips;
    setPanelSize(kBioFlagFace.width, kBioFlagFace.rowTop(2));
    cbXmID_ = new QComboBox(this);
    cbXmID_->setGeometry(twips(30, kBioFlagFace.rowTop(1), 600, 270));
    cbXmID_->setToolTip(QStringLiteral("Bio Sequencer module to get flags from"));
    cbXmID_->setFocusPolicy(Qt::NoFocus);
    cbXmID_->setFont(PanelStyle::smallFont());
    cbXmID_->addItem(QStringLiteral("1"));
    // Connected to activated, which fires only on a user choice, so showInstance setting the index
    // does not call chooseSequencer back.
    connect(cbXmID_, &QComboBox::activated, this, [this](int position) {
        withModule([&](BioFlagInstance& flags) {
            flags.chooseSequencer(position);
            engine_.utilities.SetModified(true);
        });
    });
}

void frmBioFlag::read(BioFlagInstance& flags) {
    InputColumnPanel::read(flags);
    chosen_ = flags.SeqIndex;
    entries_ = flags.sequencerCount();
}

// A followed Bio Sequencer beyond the list (a patch with fewer of them) leaves the list without a choice.
void frmBioFlag::showInstance() {
    InputColumnPanel::showInstance();
    // The items are rebuilt only when the count changed; an unchanged list is left as it is.
    if (cbXmID_->count() != entries_) {
        cbXmID_->clear();
        for (int i = 1; i <= entries_; ++i) cbXmID_->addItem(QString::number(i));
    }
    const int item = chosen_ < entries_ ? chosen_ : -1;
    if (cbXmID_->currentIndex() != item) cbXmID_->setCurrentIndex(item);
}

}  // namespace veltmark
