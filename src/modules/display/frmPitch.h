#pragma once
#include "gui/PanelOf.h"
#include "modules/display/Pitch.h"

class QLabel;

namespace veltmark {

// Pitch's panel: the input, its value, and above them the note and octave it stands for.
class frmPitch final : public PanelOf<PitchInstance> {
public:
    frmPitch(Desktop& desktop, TypeId type, int index);

    QLabel* valueLabel() const { return value_; }
    QLabel* pitchLabel() const { return pitch_; }

protected:
    void read(PitchInstance& pitch) override;
    void showInstance() override;

private:
    QLabel* value_;
    QLabel* pitch_;
    int readValue_ = 0;
    QString readPitch_;
    int shown_ = 0;
};

}  // namespace veltmark
