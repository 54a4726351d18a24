#pragma once
#include "modules/events/Test.h"
#include "modules/events/frmEventsFaces.h"

class QComboBox;

namespace veltmark {

// Test's panel: inputs A and B and the list of the fifteen tests.
class frmTest final : public InputColumnPanel<TestInstance> {
public:
    frmTest(Desktop& desktop, TypeId type, int index);

    QComboBox* testList() const { return list_; }

protected:
    void read(TestInstance& test) override;
    void showInstance() override;

private:
    QComboBox* list_;
    int shown_ = 0;
};

}  // namespace veltmark
