/*
 * Implements Sel Out's update, which copies one cell of the engine's Select tables onto the
 * output, and its per-snapshot recall and store of the channel and Select choices.
 */
#include "modules/switch/SelOut.h"

#include "modules/switch/Selct.h"

namespace veltmark {

SelOutInstance::SelOutInstance(Engine& engine, const TypeInfo& info, std::vector<SelOutRecord>& recs, std::int16_t index)
    : Instance(engine, info, recs, index), tables_(selectTables(engine)) {}

void SelOutInstance::UpdateModule() {
    const std::uint8_t v = tables_ ? tables_->channel(channelRead(), selectRead()) : 0;
    // Writes only when the cell differs from the last written value.
    if (v == Out) return;
    Out = v;
    writeOutput(v);
}

void SelOutInstance::PatchChange() {
    Chan = rec().Chan[snapshot()];
    XmID = rec().XmID[snapshot()];
}

void SelOutInstance::PatchStore() {
    rec().Chan[snapshot()] = Chan;
    rec().XmID[snapshot()] = XmID;
}

}  // namespace veltmark
