/*
 * MRand Out keeps a channel position and a source position, and on each update reads the
 * MultiRandValues cell they point at. It writes the output only when that value differs from the
 * last one written. PatchChange and ResetInputs clamp the positions into the lists, and the choose
 * methods ignore positions outside them.
 */
#include "modules/random/URanOut.h"

#include <algorithm>

namespace veltmark {

int URanOutInstance::sourceCount() const {
    const ModuleTypeProcs* multi = engine_.type(TypeId::URand);
    // With no Multi Rand instance the list holds one entry, so source position 0 stays valid.
    return multi && multi->HasInstances() ? multi->slotCount() : 1;
}

void URanOutInstance::chooseChannel(int position) {
    if (position >= 0 && position < kChannels) ChannelIndex = static_cast<std::uint8_t>(position);
}

void URanOutInstance::chooseSource(int position) {
    if (position >= 0 && position < sourceCount()) SourceIndex = static_cast<std::uint8_t>(position);
}

void URanOutInstance::UpdateModule() {
    // Row 0 of a column is the instance's own output, so channel position 0 reads row 1.
    const std::uint8_t v = values_.at(ChannelIndex + 1, SourceIndex);
    if (v == LastValue) return;
    LastValue = v;
    writeOutput(v);
}

// Stored bytes come from files too: they are brought into the lists, which the table's rows and columns
// bound.
void URanOutInstance::PatchChange() {
    ChannelIndex = std::min<std::uint8_t>(rec().ChannelIndex[snapshot()], kChannels - 1);
    SourceIndex = std::min<std::uint8_t>(rec().SourceIndex[snapshot()], MultiRandValues::kColumns - 1);
    ResetInputs();
}

void URanOutInstance::PatchStore() {
    rec().ChannelIndex[snapshot()] = ChannelIndex;
    rec().SourceIndex[snapshot()] = SourceIndex;
}

void URanOutInstance::ResetInputs() {
    // sourceCount is at least 1, so the clamp never goes below 0.
    SourceIndex = static_cast<std::uint8_t>(std::min<int>(SourceIndex, sourceCount() - 1));
}

}  // namespace veltmark
