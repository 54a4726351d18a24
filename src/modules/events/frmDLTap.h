#pragma once
#include "modules/events/DLTap.h"
#include "modules/events/frmEventsFaces.h"

class QComboBox;

namespace veltmark {

// Delay Tap's panel: its delay input and the list of Delay slots to tap.
class frmDLTap final : public InputColumnPanel<DLTapInstance> {
public:
    frmDLTap(Desktop& desktop, TypeId type, int index);

    QComboBox* delayList() const { return list_; }

protected:
    void read(DLTapInstance& tap) override;
    void showInstance() override;

private:
    QComboBox* list_;
    int choices_ = 1;
    int shown_ = 0;
};

}  // namespace veltmark
