/*
 * Builds and refreshes Sel Out's panel: a list of channel positions, a list of Select slots and
 * the output box. A user pick writes straight into the instance. read() copies the output, the
 * channel actually read, the stored Select index and the slot count. showInstance() rebuilds the
 * slot list when its size differs, then chooses the stored items.
 */
#include "modules/switch/frmSelOut.h"

#include "gui/PanelStyle.h"
#include "modules/switch/Selct.h"

namespace veltmark {

namespace {

QComboBox* addList(QWidget* panel, const QString& tip, QRect place, const QColor& face, const QColor& text) {
    auto* list = new QComboBox(panel);
    list->setGeometry(place);
    list->setToolTip(tip);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFont(PanelStyle::smallFont());
    list->setPalette(PanelStyle::palette(face, text));
    return list;
}

}  // namespace

frmSelOut::frmSelOut(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), out_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(1290, 570);
    chan_ = addList(this, QStringLiteral("Select channel to monitor: 1-16 = exclusive; m0-m6 = multi"),
                    twips(30, 255, 585, 285), PanelStyle::kValueText, Qt::black);
    // 23 items: positions 0..15 show "1".."16" and 16..22 show "m0".."m6", so position 18 shows
    // "m2".
    for (int c = 0; c < SelectTables::kChannels; ++c)
        chan_->addItem(c < SelectTables::kExclusive ? QString::number(c + 1) : QStringLiteral("m%1").arg(c - SelectTables::kExclusive));
    parent_ = addList(this, QStringLiteral("Selection Module to get data from"), twips(660, 255, 585, 285),
                      QColor(128, 0, 0), Qt::white);
    // A single item until read() reports the Select slot count.
    parent_->addItem(QStringLiteral("1"));
    out_->setGeometry(twips(945, 15, 330, 225));
    // Only a pick by the user sets the instance; a pick takes effect at the next update.
    connect(chan_, &QComboBox::activated, this, [this](int position) {
        withModule([&](SelOutInstance& selOut) { selOut.Chan = static_cast<std::uint8_t>(position); });
    });
    connect(parent_, &QComboBox::activated, this, [this](int position) {
        withModule([&](SelOutInstance& selOut) { selOut.XmID = static_cast<std::uint8_t>(position); });
    });
}

void frmSelOut::read(SelOutInstance& selOut) {
    outValue_ = selOut.Out;
    // Shows the position actually read, so an out-of-range stored channel shows as "1".
    chanShown_ = selOut.channelRead();
    parentShown_ = selOut.XmID;
    const ModuleTypeProcs* selects = engine_.type(TypeId::Selct);
    // Without any Select instance, the list keeps one item.
    slots_ = selects && selects->HasInstances() ? selects->slotCount() : 1;
}

void frmSelOut::showInstance() {
    out_->setValue(outValue_);
    if (chan_->currentIndex() != chanShown_) chan_->setCurrentIndex(chanShown_);
    if (parent_->count() != slots_) {
        parent_->clear();
        for (int i = 0; i < slots_; ++i) parent_->addItem(QString::number(i + 1));
    }
    // A stored index past the slots chooses no item; index 5 with 3 slots gives -1.
    const int item = parentShown_ < slots_ ? parentShown_ : -1;
    if (parent_->currentIndex() != item) parent_->setCurrentIndex(item);
}

}  // namespace veltmark
