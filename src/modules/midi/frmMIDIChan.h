#pragma once
#include <QLabel>

#include "modules/midi/MIDIChan.h"
#include "modules/midi/frmMIDIBase.h"

namespace veltmark {

// The panel of Chan Out: seven inputs and the number and name of the bank selected last.
class frmMIDIChan final : public frmMIDIBase<MIDIChanInstance> {
public:
    frmMIDIChan(Desktop& desktop, TypeId type, int index);

    QLabel* bankLabel() const { return bank_; }

protected:
    void read(MIDIChanInstance& inst) override;
    void showInstance() override;

private:
    QLabel* bank_;
    QString bankText_;
};

}  // namespace veltmark
