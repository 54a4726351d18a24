#pragma once
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <algorithm>
#include <string>

#include "gui/InputColumnPanel.h"
#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "gui/frmTablaName.h"

namespace veltmark {

// The face of the Table and TFit panels (twips): the name row, a row per input with its button across the
// panel, the table's name below them, then the button of the table's number, which opens the table
// editor, and the fill button.
inline constexpr InputFace kTableFace{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 0,
    .buttonLeft = 30,
    .buttonWidth = 1230,
    .outPlace = PanelStyle::twips(945, 15, 330, 225),
    .lampPlace = {},
};

// A table's name as the panels show it: the store's 20 characters without the padding, blanks or, before
// any file was read, NULs.
QString shownTableName(const std::string& name);

// The panel of Table, TFit and TWrite: the inputs, the output, the current table's name and number, the
// table editor on that table and the fill editor on it.
template <class Inst>
class frmTablePanel : public InputColumnPanel<Inst> {
public:
    frmTablePanel(Desktop& desktop, TypeId type, int index, const InputFace& face)
        : InputColumnPanel<Inst>(desktop, type, index, face) {
        using PanelStyle::twips;
        int rows = 0;
        for (const InputDecl& in : Inst::kInputs) rows = std::max(rows, in.row + 1);
        const int nameTop = face.rowTop(rows);
        const int buttonTop = face.rowTop(rows + 1);
        this->setPanelSize(face.width, face.rowTop(rows + 2));

        lblTabla_ = this->addLabel(QString(), twips(30, nameTop + 45, face.width - 60, 180), Qt::AlignLeft | Qt::AlignVCenter);
        cmdTabla_ = makeButton(QStringLiteral("0"), QStringLiteral("Table"), twips(30, buttonTop, 600, 255));
        btnFill_ = makeButton(QStringLiteral("Fill"), QStringLiteral("Fill"), twips(660, buttonTop, 600, 255));
        QObject::connect(cmdTabla_, &QAbstractButton::clicked, this, [this] { openTable(); });
        QObject::connect(btnFill_, &QAbstractButton::clicked, this, [this] { openFill(); });
    }

    QPushButton* tableButton() const { return cmdTabla_; }
    QLabel* tableName() const { return lblTabla_; }
    QPushButton* fillButton() const { return btnFill_; }

protected:
    void read(Inst& inst) override {
        InputColumnPanel<Inst>::read(inst);
        table_ = inst.LastTable;
        name_ = shownTableName(inst.TableName);
    }

    void showInstance() override {
        InputColumnPanel<Inst>::showInstance();
        const QString number = QString::number(table_);
        if (cmdTabla_->text() != number) cmdTabla_->setText(number);
        if (lblTabla_->text() != name_) lblTabla_->setText(name_);
    }

private:
    QPushButton* makeButton(const QString& caption, const QString& tip, QRect place) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(place);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    }

    // The panel may close while an editor is open (its instance deleted, the patch cleared).
    void openFill() {
        QPointer<frmTablePanel> self(this);
        openFillEditor(this->desktop_, this->type_, this->index_, this->nameLabel()->text());
        if (self) this->refresh();
    }

    void openTable() {
        int table = 0;
        if (!this->withModule([&](Inst& inst) { table = inst.TableNumber; })) return;
        QPointer<frmTablePanel> self(this);
        if (!openTableEditor(this->desktop_, table) || !self) return;
        this->withModule([](Inst& inst) { inst.tableEditorClosed(); });
        this->refresh();
    }

    QLabel* lblTabla_;
    QPushButton* cmdTabla_;
    QPushButton* btnFill_;
    // What read() copied for showInstance().
    int table_ = 0;
    QString name_;
};

}  // namespace veltmark
