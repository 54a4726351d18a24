#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "gui/PanelOf.h"
#include "gui/widgets/ValueBox.h"
#include "modules/files/MIDIFile.h"

namespace veltmark {

// MIDI File's panel: the Tempo and Reset inputs, "Get" with the loaded tag and title under it, the loop
// and tempo boxes, the position in percent and the output.
class frmMIDIFile final : public PanelOf<MIDIFileInstance> {
public:
    frmMIDIFile(Desktop& desktop, TypeId type, int index);

    // What the file dialog's choice does; an empty path (cancelled) changes nothing.
    void takeFile(const QString& path);

    QPushButton* getButton() const { return btnGet_; }
    QLabel* titleLabel() const { return label1_; }
    QCheckBox* loopBox() const { return chkLoop_; }
    QCheckBox* tempoBox() const { return chkTempo_; }
    QSlider* positionSlider() const { return slCurrent_; }
    ValueBox* outBox() const { return out_; }

protected:
    void read(MIDIFileInstance& player) override;
    void showInstance() override;

private:
    void chooseFile();

    QPushButton* btnGet_;
    QLabel* label1_;
    QCheckBox* chkLoop_;
    QCheckBox* chkTempo_;
    QSlider* slCurrent_;
    ValueBox* out_;
    QString tag_;
    QString title_;
    bool loop_ = false;
    bool tempo_ = false;
    int slider_ = 0;
    int outValue_ = 0;
};

}  // namespace veltmark
