/*
 * Builds the sixteen page lists the module map shows from every type's MapList, and passes map
 * actions to every type by name through MapAct.
 */
#include "engine/ModuleMap.h"

#include <algorithm>

#include "engine/Engine.h"

namespace veltmark {

std::string ModuleMap::Heading(int page) {
    static constexpr const char* kDirections[] = {"North", "East", "South", "West"};
    // Page 6 gives 6 & 3 = 2, which is "South", and 6 / 4 + 1 = 2, so the heading is "  South-2".
    return std::string("  ") + kDirections[page & 3] + '-' + std::to_string(page / 4 + 1);
}

ModuleMap::Pages ModuleMap::BuildModuleMap(Engine& engine) {
    Pages pages;
    for (int k = 0; k < kPages; ++k) pages[k].push_back(Heading(k));
    std::vector<std::string> names;
    std::vector<std::int16_t> onPage;
    for (ModuleTypeProcs* type : engine.orders().all) {
        names.clear();
        onPage.clear();
        type->MapList(names, onPage);
        // A page outside 0..15 (a damaged file) has no list to show it in.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (onPage[i] >= 0 && onPage[i] < kPages) pages[onPage[i]].push_back(std::move(names[i]));
    }
    // Sorting from the second entry keeps each page's heading at the top.
    for (auto& list : pages) std::sort(list.begin() + 1, list.end());
    return pages;
}

void ModuleMap::ApplyModuleMapAction(Engine& engine, std::span<const std::string> names, Action action,
                                     std::int16_t value) {
    // Every type gets each name, and only a type with a live instance of that name acts.
    for (const std::string& name : names)
        for (ModuleTypeProcs* type : engine.orders().all) type->MapAct(name, action, value);
}

}  // namespace veltmark
