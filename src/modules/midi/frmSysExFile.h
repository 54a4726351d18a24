#pragma once
#include <QLabel>
#include <QPushButton>

#include "modules/midi/SysExFile.h"
#include "modules/midi/frmSysExBase.h"

namespace veltmark {

// The panel of SysEx File: Strobe and Safety, the button that chooses the file and its name, and what the
// last strobe did.
class frmSysExFile final : public frmSysExBase<SysExFileInstance> {
public:
    frmSysExFile(Desktop& desktop, TypeId type, int index);

    QPushButton* getButton() const { return cmdGet_; }
    QLabel* fileLabel() const { return lblFile_; }
    QLabel* statusLabel() const { return bxOut1_; }

protected:
    void read(SysExFileInstance& inst) override;
    void showInstance() override;

private:
    void chooseFile();

    QPushButton* cmdGet_;
    QLabel* lblFile_;
    QLabel* bxOut1_;
    QString title_;
    QString status_;
};

}  // namespace veltmark
