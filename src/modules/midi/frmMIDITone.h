#pragma once
#include <QLabel>
#include <array>

#include "gui/widgets/Led.h"
#include "gui/widgets/ValueBox.h"
#include "modules/midi/MIDITone.h"
#include "modules/midi/frmMIDIBase.h"

namespace veltmark {

// The panel of MIDI Tone: nine inputs, the Clock/Legato switch beside the Clock input and the
// strip-octaves switch beside the Note input; a row with the note lamp and the note, bend, scale step and
// octave of the last note; the number and name of the program sent last.
class frmMIDITone final : public frmMIDIBase<MIDIToneInstance> {
public:
    frmMIDITone(Desktop& desktop, TypeId type, int index);

    QPushButton* modeSwitch() const { return mode_; }
    QPushButton* stripSwitch() const { return strip_; }
    Led* lamp() const { return lamp_; }
    // 0 note, 1 bend, 2 scale step, 3 octave.
    ValueBox* infoBox(int k) const { return info_[k]; }
    QLabel* programLabel() const { return program_; }

protected:
    void read(MIDIToneInstance& inst) override;
    void showInstance() override;

private:
    QPushButton* mode_;
    QPushButton* strip_;
    Led* lamp_;
    std::array<ValueBox*, 4> info_{};
    QLabel* program_;

    bool legato_ = false;
    bool stripOctaves_ = false;
    bool lit_ = false;
    std::array<int, 4> shown_{64, 0, 4, 5};
    QString programText_;
};

}  // namespace veltmark
