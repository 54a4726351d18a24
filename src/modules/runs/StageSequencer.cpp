/*
 * Moves a sequencer's stage values through the engine's shared UpdateSeq state. handToFill passes
 * them to the fill editor before it opens, and takeFillValues copies the editor's values back.
 */
#include "modules/runs/StageSequencer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Utilities.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

void handToFill(Engine& engine, TypeId type, std::int16_t owner, std::span<const std::uint8_t> values) {
    FillValues playing{};
    // Values past FillValues' capacity are dropped; only the first n, clamped, are handed over.
    const std::size_t n = std::min(values.size(), playing.size());
    std::transform(values.begin(), values.begin() + n, playing.begin(), [](std::uint8_t v) { return ClampValue(v); });
    engine.state<UpdateSeq>().openFill(type, owner, std::span(playing).first(n));
}

bool takeFillValues(Engine& engine, std::span<std::uint8_t> values) {
    const UpdateSeq& seq = engine.state<UpdateSeq>();
    bool changed = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint8_t v = seq.fillValue(static_cast<int>(i));
        changed = changed || values[i] != v;
        values[i] = v;
    }
    // Only an actual difference marks the patch modified.
    if (changed) engine.utilities.SetModified(true);
    return changed;
}

}  // namespace veltmark
