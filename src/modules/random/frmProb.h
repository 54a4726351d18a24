#pragma once
#include <QLabel>
#include <QPushButton>

#include "modules/random/Prob.h"
#include "modules/random/frmRandomFace.h"

namespace veltmark {

// Probability's panel: its two inputs, the current table's number on a button that opens the table
// editor on it, the table's name, and the fill editor's button.
class frmProb final : public InputColumnPanel<ProbInstance> {
public:
    frmProb(Desktop& desktop, TypeId type, int index);

    QPushButton* tableButton() const { return cmdTable_; }
    QLabel* tableName() const { return lblTable_; }
    QPushButton* fillButton() const { return btnFill_; }

protected:
    void read(ProbInstance& inst) override;
    void showInstance() override;

private:
    void openFill();
    void openTable();

    QPushButton* cmdTable_;
    QLabel* lblTable_;
    QPushButton* btnFill_;
    int table_ = 0;
    QString tableName_;
};

}  // namespace veltmark
