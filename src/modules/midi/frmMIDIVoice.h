#pragma once
#include <QLabel>

#include "modules/midi/MIDIVoice.h"
#include "modules/midi/frmMIDIKey.h"

namespace veltmark {

// The panel of MIDI Voice: Key Out's face with the Pan, ModWhl and ProgChg inputs after the Velocity
// input, and the number and name of the program sent last under the note row.
class frmMIDIVoice final : public frmKeyNotes<MIDIVoiceInstance> {
public:
    frmMIDIVoice(Desktop& desktop, TypeId type, int index);

    QLabel* programLabel() const { return program_; }

protected:
    void read(MIDIVoiceInstance& inst) override;
    void showInstance() override;

private:
    QLabel* program_;
    QString programText_;
};

}  // namespace veltmark
