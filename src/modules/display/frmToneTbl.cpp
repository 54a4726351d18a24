/*
 * Tone Table's panel works in two steps: read copies the instance's counts flag, output and table
 * name into the panel's fields, and showInstance puts those fields on the widgets. A click on the
 * box writes the flag into the instance and refreshes, so the box's text comes back from the
 * instance.
 */
#include "modules/display/frmToneTbl.h"

#include <QCheckBox>
#include <QLabel>

#include "gui/PanelStyle.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark {

frmToneTbl::frmToneTbl(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), counts_(new QCheckBox(QStringLiteral("N-1"), this)),
      out_(new ValueBox(this, ValueBox::Mode::Display)),
      table_(addLabel(QStringLiteral("Label1"), PanelStyle::twips(0, 525, 2505, 225), Qt::AlignLeft | Qt::AlignVCenter)) {
    using PanelStyle::twips;
    setPanelSize(1290, 765);
    const InputDecl& in = ToneTblInstance::kInputs[0];
    addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), twips(390, 255, 900, 270));
    counts_->setGeometry(twips(15, 270, 345, 225));
    counts_->setToolTip(QStringLiteral("Click in for steps, out for max (steps-1)"));
    out_->setGeometry(twips(945, 15, 330, 225));
    connect(counts_, &QCheckBox::clicked, this, [this](bool in) {
        withModule([&](ToneTblInstance& tone) { tone.setCounts(in); });
        counts_->clearFocus();
        refresh();
    });
}

void frmToneTbl::read(ToneTblInstance& tone) {
    readCounts_ = tone.counts();
    readOut_ = tone.Out;
    readName_ = QString::fromStdString(tone.TableName);
}

void frmToneTbl::showInstance() {
    // setChecked emits no clicked signal, so putting the read state on the box never runs the
    // click handler.
    if (counts_->isChecked() != readCounts_) counts_->setChecked(readCounts_);
    counts_->setText(readCounts_ ? QStringLiteral("Num") : QStringLiteral("N-1"));
    out_->setValue(readOut_);
    // An empty name leaves the label's text as it was.
    if (!readName_.isEmpty() && table_->text() != readName_) table_->setText(readName_);
}

}  // namespace veltmark
