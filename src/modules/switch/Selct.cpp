#include "modules/switch/Selct.h"

namespace veltmark {

SelectTables* selectTables(Engine& engine) { return &engine.state<SelectTables>(); }

// A new Select starts from zeros, whatever an earlier one in its slot left.
SelectInstance::SelectInstance(Engine& engine, const TypeInfo& info, std::vector<SelectRecord>& recs, std::int16_t index)
    : InputFrame(engine, info, recs, index), tables_(*selectTables(engine)) {
    tables_.clear(mID);
}

SelectInstance::~SelectInstance() { tables_.clear(mID); }

void SelectInstance::UpdateModule() {
    const std::uint8_t v = input(kValue);
    const std::uint8_t s = input(kSelect);
    sendOnChange(tables_.route(mID, v, s, gated(), Out));
}

void SelectInstance::PatchChange() {
    recallInputs();
    Gate = rec().Gate[snapshot()];
}

void SelectInstance::PatchStore() {
    storeInputs();
    rec().Gate[snapshot()] = Gate;
}

}  // namespace veltmark
