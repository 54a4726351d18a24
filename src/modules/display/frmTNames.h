#pragma once
#include "gui/PanelOf.h"
#include "modules/display/Tnames.h"

class QAbstractButton;
class QLabel;

namespace veltmark {

// TNames' panel: the input, the slot number on the button that opens the names in the table editor, and
// the selected slot's name.
class frmTNames final : public PanelOf<TnamesInstance> {
public:
    frmTNames(Desktop& desktop, TypeId type, int index);

    QAbstractButton* tableButton() const { return table_; }
    QLabel* slotName() const { return name_; }

protected:
    void read(TnamesInstance& names) override;
    void showInstance() override;

private:
    void editNames();

    QAbstractButton* table_;
    QLabel* name_;
    int readSlot_ = -1;
    QString readName_;
};

}  // namespace veltmark
