/*
 * Builds the MRand Out panel, with a source list, a channel list and an output box, and keeps it
 * in step with its instance. read copies the instance's last value, channel, source index and
 * source count into fields. showInstance then puts those copies on the widgets, so it shows what
 * the last read took. The widgets are updated only where they differ. A pick in either list goes
 * to the instance through withModule.
 */
#include "modules/random/frmURanOut.h"

#include "gui/PanelStyle.h"

namespace veltmark {

namespace {

QComboBox* addList(QWidget* panel, const QString& tip, QRect place) {
    auto* list = new QComboBox(panel);
    list->setGeometry(place);
    list->setToolTip(tip);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFont(PanelStyle::smallFont());
    return list;
}

}  // namespace

frmURanOut::frmURanOut(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), out_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(1290, 570);
    cbXmID_ = addList(this, QStringLiteral("Multi Rand Module to get data from"), twips(30, 255, 585, 285));
    cbXmID_->addItem(QStringLiteral("1"));
    cbChan_ = addList(this, QStringLiteral("Multi Rand Channel to monitor"), twips(660, 255, 585, 285));
    // List position 0 stands for channel 1. The position is passed straight to chooseChannel, so
    // the position and the channel index are the same number.
    for (int c = 1; c <= URanOutInstance::kChannels; ++c) cbChan_->addItem(QString::number(c));
    out_->setGeometry(twips(945, 15, 330, 225));
    // Only a pick by the user sets the instance; it takes effect at the next update.
    connect(cbXmID_, &QComboBox::activated, this, [this](int position) {
        withModule([&](URanOutInstance& tap) { tap.chooseSource(position); });
    });
    connect(cbChan_, &QComboBox::activated, this, [this](int position) {
        withModule([&](URanOutInstance& tap) { tap.chooseChannel(position); });
    });
}

void frmURanOut::read(URanOutInstance& tap) {
    outValue_ = tap.LastValue;
    channel_ = tap.ChannelIndex;
    source_ = tap.SourceIndex;
    sources_ = tap.sourceCount();
}

void frmURanOut::showInstance() {
    out_->setValue(outValue_);
    if (cbChan_->currentIndex() != channel_) cbChan_->setCurrentIndex(channel_);
    // The source list is rebuilt only when the source count changes. For example, with three
    // sources it holds "1", "2", "3"; with zero it ends up empty.
    if (cbXmID_->count() != sources_) {
        cbXmID_->clear();
        for (int i = 1; i <= sources_; ++i) cbXmID_->addItem(QString::number(i));
    }
    // A source index at or past the count selects no entry. For example, source 3 with 2 sources
    // gives -1, and the list shows blank.
    const int item = source_ < sources_ ? source_ : -1;
    if (cbXmID_->currentIndex() != item) cbXmID_->setCurrentIndex(item);
}

}  // namespace veltmark
