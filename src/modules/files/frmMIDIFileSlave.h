#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "gui/PanelOf.h"
#include "gui/widgets/ValueBox.h"
#include "modules/files/MIDIFileSlave.h"

namespace veltmark {

// MIDI File Slave's panel: the master list, "Get" with the loaded tag and title, and the output.
class frmMIDIFileSlave final : public PanelOf<MIDIFileSlaveInstance> {
public:
    frmMIDIFileSlave(Desktop& desktop, TypeId type, int index);

    // What the file dialog's choice does; an empty path (cancelled) changes nothing.
    void takeFile(const QString& path);

    QComboBox* masterList() const { return cbXmID_; }
    QPushButton* getButton() const { return btnGet_; }
    QLabel* titleLabel() const { return label1_; }
    ValueBox* outBox() const { return out_; }

protected:
    void read(MIDIFileSlaveInstance& slave) override;
    void showInstance() override;

private:
    QComboBox* cbXmID_;
    QPushButton* btnGet_;
    QLabel* label1_;
    ValueBox* out_;
    QString tag_;
    QString title_;
    int master_ = 0;
    int masters_ = 1;
    int outValue_ = 0;
};

}  // namespace veltmark
