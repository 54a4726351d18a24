#pragma once
#include "modules/events/Kicker.h"
#include "modules/events/frmEventsFaces.h"

namespace veltmark {

// Kicker's panel: its inputs, the kick lamp and the running count beside it.
class frmKicker final : public InputColumnPanel<KickerInstance> {
public:
    frmKicker(Desktop& desktop, TypeId type, int index);

    QLabel* tally() const { return tally_; }

protected:
    void read(KickerInstance& kicker) override;
    void showInstance() override;

private:
    QLabel* tally_;
    int count_ = 0;
};

}  // namespace veltmark
