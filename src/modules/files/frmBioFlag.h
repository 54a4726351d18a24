#pragma once
#include <QComboBox>

#include "gui/InputColumnPanel.h"
#include "modules/files/BioFlag.h"

namespace veltmark {

// Bio Flags' panel: the Flag input, the list of Bio Sequencers to follow ("1" .. one per slot) and the
// lamp, lit while the output is not 0.
class frmBioFlag final : public InputColumnPanel<BioFlagInstance> {
public:
    frmBioFlag(Desktop& desktop, TypeId type, int index);

    QComboBox* sequencerList() const { return cbXmID_; }

protected:
    void read(BioFlagInstance& flags) override;
    void showInstance() override;

private:
    QComboBox* cbXmID_;
    int chosen_ = 0;
    int entries_ = 1;
};

}  // namespace veltmark
