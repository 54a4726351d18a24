/*
 * Ties one instance to the value bus and keeps its cached inputs in step with the sorted source
 * list. Each input holds a list position, which the connect window and the stored snapshots use,
 * and a bus address, which updates read. ResetInputs follows a single list change through
 * PosRemap, while connectInput, recallInput and storeInput move a connection between position,
 * address and stored name.
 */
#include "engine/ModuleInstance.h"

#include "engine/Engine.h"

namespace veltmark {

ModuleInstance::ModuleInstance(Engine& engine, const TypeInfo& info, std::int16_t index)
    : mID(index), engine_(engine), info_(info), bus_(engine.modLists.ValueBus.data()),
      out_(info.hasValueSource() ? bus_ + info.busAddress(index) : &noOutput_),
      serial_(engine.nextInstanceSerial()) {}

void ModuleInstance::ResetInputs() {
    const ModLists& lists = engine_.modLists;
    for (InputLink& link : inputLinks()) {
        const int p = link.pos;
        // If PosRemap maps 7 to 8, an input at position 7 moves to 8; a position outside the map
        // falls back to 0.
        link.pos = p >= 0 && p < static_cast<int>(lists.PosRemap.size()) ? lists.PosRemap[p] : 0;
        // The address is taken afresh too: an input whose source was removed now reads " Off (0)".
        link.addr = link.pos < static_cast<int>(lists.SortedNames.size()) ? lists.SortedCodes[link.pos] : 0;
    }
    if (!inputLinks().empty()) engine_.observer().instanceChanged(info_.id, mID);
}

bool ModuleInstance::connectInput(int input, std::int16_t pos) {
    const std::span<InputLink> links = inputLinks();
    const ModLists& lists = engine_.modLists;
    if (input < 0 || input >= static_cast<int>(links.size())) return false;
    // A rejected input or position leaves the link and the modified flag untouched.
    if (pos < 0 || pos >= static_cast<int>(lists.SortedNames.size())) return false;
    links[input].pos = pos;
    links[input].addr = lists.SortedCodes[pos];
    engine_.utilities.SetModified(true);
    return true;
}

void ModuleInstance::recallInput(InputLink& link, std::int16_t storedPos) const {
    const ModLists& lists = engine_.modLists;
    // A position from a damaged file or an old snapshot falls back to " Off (0)".
    link.pos = storedPos >= 0 && storedPos < static_cast<int>(lists.SortedNames.size()) ? storedPos : 0;
    link.addr = lists.SortedCodes[link.pos];
}

void ModuleInstance::storeInput(const InputLink& link, std::string& name, std::int16_t& pos) const {
    pos = link.pos;
    name = engine_.modLists.SortedNames[link.pos];
}

}  // namespace veltmark
