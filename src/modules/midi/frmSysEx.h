#pragma once
#include <QLabel>
#include <QPushButton>

#include "gui/widgets/ValueBox.h"
#include "modules/midi/SysEx.h"
#include "modules/midi/frmSysExBase.h"

namespace veltmark {

// The panel of SysEx Out: Strobe, SysEx Table and Length; the current table's number, a button that
// opens the table editor on it, and its name; the fill editor's button; the data bytes of the last message.
class frmSysEx final : public frmSysExBase<SysExInstance> {
public:
    frmSysEx(Desktop& desktop, TypeId type, int index);

    QPushButton* tableButton() const { return cmdTable_; }
    QLabel* tableName() const { return lblTable_; }
    QPushButton* fillButton() const { return btnFill_; }
    ValueBox* sentBox() const { return bxOut1_; }

protected:
    void read(SysExInstance& inst) override;
    void showInstance() override;

private:
    void openFill();
    void openTable();

    QPushButton* cmdTable_;
    QLabel* lblTable_;
    QPushButton* btnFill_;
    ValueBox* bxOut1_;
    int table_ = 0;
    QString tableName_;
    int dataBytes_ = 0;
};

}  // namespace veltmark
