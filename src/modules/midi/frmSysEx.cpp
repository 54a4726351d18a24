/*
 * Builds the SysEx Out panel on the port-button base. Row 3 holds the table button and the table's
 * name, and row 4 holds the fill button and a display of the bytes sent. read() copies the table
 * number, the trimmed name and the byte count from the instance, and showInstance() then pushes
 * those copies to the widgets. Both buttons open an editor and refresh afterwards, but only if the
 * panel still exists.
 */
#include "modules/midi/frmSysEx.h"

#include <QPointer>

#include "files/frmTablaName.h"
#include "gui/fill/FillEditor.h"

namespace veltmark {
namespace {

// These are the rows of the table controls and the fill controls; the panel's height counts rows
// up to kFillRow + 1.
constexpr int kTableRow = 3;
constexpr int kFillRow = 4;

// A table's name as the store keeps it: 20 characters, padded with blanks or, before any file, NULs.
QString shownName(const std::string& name) {
    // Trailing blanks and NULs are chopped one at a time, so "Bass" padded to 20 characters shows
    // as "Bass", and a name made only of padding shows as empty.
    QString text = QString::fromStdString(name);
    while (!text.isEmpty() && (text.back() == QChar(' ') || text.back() == QChar(u'\0'))) text.chop(1);
    return text;
}

}  // namespace

frmSysEx::frmSysEx(Desktop& desktop, TypeId type, int index) : frmSysExBase(desktop, type, index) {
    using PanelStyle::twips;
    // kFillRow + 1 gives five rows, 0 through 4, which is the height of the panel.
    setPanelSize(MidiLayout::kWidth, MidiLayout::height(kFillRow + 1));
    addInputRows();

    cmdTable_ = new QPushButton(QStringLiteral("0"), this);
    cmdTable_->setGeometry(MidiLayout::labelPlace(kTableRow));
    cmdTable_->setToolTip(QStringLiteral("Edit this table"));
    cmdTable_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(cmdTable_, &QAbstractButton::clicked, this, [this] { openTable(); });
    lblTable_ = makeInfoLabel(this, MidiLayout::inputPlace(kTableRow));
    lblTable_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    btnFill_ = new QPushButton(QStringLiteral("Fill"), this);
    btnFill_->setGeometry(MidiLayout::labelPlace(kFillRow));
    btnFill_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(btnFill_, &QAbstractButton::clicked, this, [this] { openFill(); });
    bxOut1_ = new ValueBox(this, ValueBox::Mode::Display);
    bxOut1_->setGeometry(twips(MidiLayout::kInputLeft, MidiLayout::rowTop(kFillRow), 420, MidiLayout::kRowHeight));
    bxOut1_->setToolTip(QStringLiteral("Data bytes sent"));
    addEnable(kFillRow);
}

void frmSysEx::read(SysExInstance& inst) {
    frmSysExBase::read(inst);
    table_ = inst.Table;
    // The name is looked up in the engine's table store by the instance's table number, then
    // trimmed for display.
    tableName_ = shownName(engine_.tables.Tables.Names[inst.Table]);
    dataBytes_ = inst.DataBytes;
}

void frmSysEx::showInstance() {
    frmSysExBase::showInstance();
    cmdTable_->setText(QString::number(table_));
    // The label text is set only when it differs, which spares a repaint on each refresh.
    if (lblTable_->text() != tableName_) lblTable_->setText(tableName_);
    bxOut1_->setValue(dataBytes_);
}

// The panel may close while an editor is open (its instance deleted, the patch cleared).
void frmSysEx::openFill() {
    // The QPointer becomes null if the panel is destroyed while the editor is open, so refresh()
    // is skipped in that case.
    QPointer<frmSysEx> self(this);
    veltmark::openFillEditor(desktop_, type_, index_, nameLabel()->text());
    if (self) refresh();
}

void frmSysEx::openTable() {
    int table = 0;
    // withModule fails when the instance is gone, and then no editor opens.
    if (!withModule([&](SysExInstance& inst) { table = inst.Table; })) return;
    QPointer<frmSysEx> self(this);
    openTableEditor(desktop_, table);
    if (self) refresh();
}

}  // namespace veltmark
