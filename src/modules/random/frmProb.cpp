/*
 * Probability's panel places a button and a label on the table row and a Fill button on the row
 * below the inputs. The button shows the table number and opens the table editor; the label shows
 * that table's name; Fill opens the fill editor. read copies the number and name from the
 * instance, and showInstance puts them on the widgets. Either editor may close the panel, so each
 * guards its refresh with a QPointer.
 */
#include "modules/random/frmProb.h"

#include <QPointer>

#include "gui/fill/FillEditor.h"
#include "gui/frmTablaName.h"

namespace veltmark {
namespace {

constexpr int kTableRow = 2;
constexpr int kFillRow = 3;

QPushButton* addButton(QWidget* panel, const QString& text, const QString& tip, QRect place) {
    auto* button = new QPushButton(text, panel);
    button->setGeometry(place);
    button->setToolTip(tip);
    // Buttons made here do not take keyboard focus when clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

frmProb::frmProb(Desktop& desktop, TypeId type, int index) : InputColumnPanel(desktop, type, index, kRandomFace) {
    // The panel runs to the bottom of the fill row, the last of its rows.
    setPanelSize(kRandomFace.width, kRandomFace.rowTop(kFillRow + 1));
    cmdTable_ = addButton(this, QStringLiteral("0"), QStringLiteral("Table"),
                          PanelStyle::twips(kRandomFace.captionLeft, kRandomFace.rowTop(kTableRow), kRandomFace.captionWidth,
                                            kRandomFace.rowPitch));
    connect(cmdTable_, &QAbstractButton::clicked, this, [this] { openTable(); });
    // The name keeps all its 20 characters; the store pads it with blanks.
    lblTable_ = addLabel(QString(), kRandomFace.buttonPlace(kTableRow), Qt::AlignLeft | Qt::AlignVCenter);
    btnFill_ = addButton(this, QStringLiteral("Fill"), QStringLiteral("Fill"), kRandomFace.buttonPlace(kFillRow));
    connect(btnFill_, &QAbstractButton::clicked, this, [this] { openFill(); });
}

void frmProb::read(ProbInstance& inst) {
    InputColumnPanel::read(inst);
    table_ = inst.Table;
    // Names is indexed by Table, which UpdateModule keeps to 0..127 by masking the input.
    const std::string& name = engine_.tables.Tables.Names[inst.Table];
    // Before any table file the names are NULs, which show as nothing.
    tableName_ = QString::fromStdString(name.substr(0, name.find('\0')));
}

void frmProb::showInstance() {
    InputColumnPanel::showInstance();
    cmdTable_->setText(QString::number(table_));
    if (lblTable_->text() != tableName_) lblTable_->setText(tableName_);
}

// The panel may close while an editor is open (its instance deleted, the patch cleared).
void frmProb::openFill() {
    QPointer<frmProb> self(this);
    openFillEditor(desktop_, type_, index_, nameLabel()->text());
    if (self) refresh();
}

void frmProb::openTable() {
    int table = 0;
    // If withModule fails, no editor opens; otherwise the table number is read before the editor
    // opens.
    if (!withModule([&](ProbInstance& inst) { table = inst.Table; })) return;
    QPointer<frmProb> self(this);
    openTableEditor(desktop_, table);
    if (self) refresh();
}

}  // namespace veltmark
