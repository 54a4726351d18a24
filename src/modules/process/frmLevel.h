#pragma once
#include "gui/widgets/Knob.h"
#include "modules/process/Level.h"
#include "modules/process/frmProcessFace.h"

namespace veltmark {

// Level's panel: the input, and below it the level and offset knobs.
class frmLevel final : public InputColumnPanel<LevelInstance> {
public:
    frmLevel(Desktop& desktop, TypeId type, int index);

    Knob* levelKnob() const { return level_; }
    Knob* offsetKnob() const { return offset_; }

protected:
    void read(LevelInstance& level) override;
    void showInstance() override;

private:
    Knob* level_;
    Knob* offset_;
    int shownLevel_ = LevelInstance::kFullLevel;
    int shownOffset_ = LevelInstance::kOffsetZero;
};

}  // namespace veltmark
