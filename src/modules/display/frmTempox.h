#pragma once
#include "gui/PanelOf.h"
#include "modules/display/Tempox.h"

class QLabel;

namespace veltmark {

// Tempo's panel: the enable switch, the tempo a strobe sends, and the inputs with their captions; the
// unused fourth input lies just below the face.
class frmTempox final : public PanelOf<TempoxInstance> {
public:
    frmTempox(Desktop& desktop, TypeId type, int index);

    QLabel* tempoLabel() const { return tempo_; }

protected:
    void read(TempoxInstance& tempo) override { readTempo_ = tempo.NewTempo; }
    void showInstance() override;

private:
    QLabel* tempo_;
    int readTempo_ = 128;
};

}  // namespace veltmark
