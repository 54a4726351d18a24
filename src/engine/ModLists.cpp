#include "engine/ModLists.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SystemSources.h"
#include "platform/Windows1252.h"
#include "platform/SortedSearch.h"

namespace veltmark {
namespace {

// Files keep names as Windows-1252 bytes and connections as positions in this list, so the list is in the
// order of those bytes, as every program that writes these files orders it.
const auto kNameOrder = [](std::string_view a, std::string_view b) { return windows1252Less(a, b); };

}  // namespace

ModLists::ModLists(Engine& engine)
    : ModNames(kModuleNumbers), ModCode(kModuleNumbers), engine_(engine), tick_(kTypeCount + 1) {}

void ModLists::ResetModuleTable() {
    std::fill(ModNames.begin(), ModNames.end(), std::string());
    std::fill(ModCode.begin(), ModCode.end(), 0);
    for (int n = 0; n < kSystemSources; ++n) {
        ModNames[n] = systemSourceName(n);
        ValueBus[n] = systemSourceResetValue(n);
        ModCode[n] = static_cast<std::int16_t>(n);
    }
    TopModuleNumber = kSystemSources - 1;
    engine_.timers.InitDurationNames();
    engine_.timers.InitNoteNames();
    // Until the next rebuild the list holds only the two names that always lead it.
    SortedNames = {ModNames[0], ModNames[1]};
    SortedCodes = {0, 1};
    PosRemap = {0, 1};
}

void ModLists::BuildSortedNameList() {
    std::vector<std::string> names;
    std::vector<std::int16_t> codes;
    names.reserve(TopModuleNumber + 1);
    codes.reserve(TopModuleNumber + 1);
    for (int n = 0; n <= TopModuleNumber; ++n) {
        if (ModNames[n] == kFreeName) continue;
        names.push_back(ModNames[n]);
        codes.push_back(ModCode[n]);
    }
    const std::vector<int> order = sortedOrder(names, kNameOrder);
    SortedNames.resize(names.size());
    SortedCodes.resize(names.size());
    PosRemap.resize(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        SortedNames[i] = std::move(names[order[i]]);
        SortedCodes[i] = codes[order[i]];
        PosRemap[i] = static_cast<std::int16_t>(i);
    }
}

int ModLists::findSorted(std::string_view name) const { return veltmark::findSorted(SortedNames, name, kNameOrder); }

void ModLists::AddModuleName(std::int16_t n) {
    if (batchingNames_) {
        batchedNames_ = true;
        return;
    }
    BuildSortedNameList();
    const int p = findSorted(ModNames[n]);
    if (p < 0) return;
    // Old positions from p on move up by one; the new last entry has no old position.
    for (std::size_t k = p; k + 1 < PosRemap.size(); ++k) PosRemap[k] = static_cast<std::int16_t>(k + 1);
    PosRemap.back() = 0;
    RelinkAll();
    engine_.utilities.SetModified(true);
}

void ModLists::beginNameBatch() {
    batchingNames_ = true;
    batchedNames_ = false;
}

void ModLists::endNameBatch() {
    batchingNames_ = false;
    if (!batchedNames_) return;
    batchedNames_ = false;
    BuildSortedNameList();
    engine_.utilities.SetModified(true);
}

void ModLists::RemoveModuleName(std::int16_t n) {
    BuildSortedNameList();
    const int p = findSorted(ModNames[n]);
    if (p < 0) return;
    const std::size_t last = SortedNames.size() - 1;
    for (std::size_t k = p; k < last; ++k) {
        SortedNames[k] = std::move(SortedNames[k + 1]);
        SortedCodes[k] = SortedCodes[k + 1];
        PosRemap[k + 1] = static_cast<std::int16_t>(k);
    }
    SortedNames.pop_back();
    SortedCodes[last] = 0;
    // An input connected to the removed source now points at " Off (0)".
    PosRemap[p] = 0;
    RelinkAll();
    engine_.utilities.SetModified(true);
}

std::int16_t ModLists::FindModuleNumber(std::string_view name) const {
    for (int n = 0; n <= TopModuleNumber; ++n)
        if (ModNames[n] == name) return static_cast<std::int16_t>(n);
    return 0;
}

std::int16_t ModLists::AllocModuleNumber() {
    for (int n = 0; n <= TopModuleNumber; ++n)
        if (ModNames[n] == kFreeName) return static_cast<std::int16_t>(n);
    return ++TopModuleNumber;
}

}  // namespace veltmark
