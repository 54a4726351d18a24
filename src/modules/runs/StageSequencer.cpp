#include "modules/runs/StageSequencer.h"

#include "engine/Engine.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

bool takeFillValues(Engine& engine, std::span<std::uint8_t> values) {
    const UpdateSeq& seq = engine.state<UpdateSeq>();
    bool changed = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint8_t v = seq.fillValue(static_cast<int>(i));
        changed = changed || values[i] != v;
        values[i] = v;
    }
    if (changed) engine.utilities.SetModified(true);
    return changed;
}

}  // namespace veltmark
