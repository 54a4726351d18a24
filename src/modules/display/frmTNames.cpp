/*
 * A TNames panel. The slot number sits on a button that opens the names in the table editor, and a
 * label shows the name. editNames copies the name pages and slot, opens the editor, and gives the
 * edited pages back before refreshing. read() skips while LastSlot is negative, so until a slot is
 * reported the panel keeps the constructor's "000" and "Label1".
 */
#include "modules/display/frmTNames.h"

#include <QLabel>
#include <QPushButton>

#include "gui/PanelStyle.h"
#include "gui/frmTablaName.h"

namespace veltmark {

frmTNames::frmTNames(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), table_(new QPushButton(QStringLiteral("000"), this)),
      name_(addLabel(QStringLiteral("Label1"), PanelStyle::twips(0, 525, 1965, 225), Qt::AlignLeft | Qt::AlignVCenter)) {
    using PanelStyle::twips;
    setPanelSize(1290, 765);
    setStatusForm(StatusForm::DeleteQuestion);
    const InputDecl& in = TnamesInstance::kInputs[0];
    addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), twips(15, 255, 900, 270));
    table_->setGeometry(twips(930, 255, 360, 255));
    table_->setToolTip(QStringLiteral("Table"));
    table_->setFocusPolicy(Qt::NoFocus);
    connect(table_, &QAbstractButton::clicked, this, &frmTNames::editNames);
}

void frmTNames::editNames() {
    TableSet pages;
    int slot = 0;
    // When the callback does not run, no editor opens.
    if (!withModule([&](TnamesInstance& names) {
            pages = names.namePages();
            slot = names.Slot;
        }))
        return;
    // Nothing comes back when the patch was cleared while the editor was open.
    if (!openTableEditor(desktop_, slot, &pages)) return;
    // The edited pages go back only after the editor returned them.
    withModule([&](TnamesInstance& names) { names.takeNames(pages); });
    refresh();
}

void frmTNames::read(TnamesInstance& names) {
    // Before the first update, and right after an edit, the panel keeps what it shows.
    if (names.LastSlot < 0) return;
    readSlot_ = names.LastSlot;
    readName_ = QString::fromStdString(names.Shown);
}

void frmTNames::showInstance() {
    // readSlot_ stays -1 until read() has copied a slot.
    if (readSlot_ < 0) return;
    const QString slot = QString::number(readSlot_);
    // Each widget is set only when its text differs.
    if (table_->text() != slot) table_->setText(slot);
    if (name_->text() != readName_) name_->setText(readName_);
}

}  // namespace veltmark
