#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veltmark {

class Engine;

// What the module map shows and does, without a window: the instances of every page by name, and the
// actions that act on instances by name through every type's MapList and MapAct. Runs with the engine
// lock held.
struct ModuleMap {
    static constexpr int kPages = 16;
    enum Action : std::int16_t { Move = 0, Delete = 1, Disable = 2, Enable = 3 };
    using Pages = std::array<std::vector<std::string>, kPages>;

    // The first entry of a page's list: two blanks, the direction and the bank, "  North-1" .. "  West-4".
    // The blanks keep it first in the sorted list.
    static std::string Heading(int page);
    // Every page's list: its heading, then the names of the instances on it in byte order.
    static Pages BuildModuleMap(Engine& engine);
    // Applies an action to every instance of every type whose name is one of `names`; names that belong
    // to no instance (headings, instances deleted meanwhile) are passed over. `value` is the page of a move.
    static void ApplyModuleMapAction(Engine& engine, std::span<const std::string> names, Action action,
                                     std::int16_t value);
};

}  // namespace veltmark
