// The reference of the expression vocabulary that the editor's "&Functions" menu shows: groups of items
// "prototype - description"; choosing one places its prototype in the expression box.
#pragma once
#include <span>
#include <string_view>

namespace veltmark::userfunc {

struct ReferenceGroup {
    std::string_view path;  // submenu captions below "&Functions", joined by "|"
    bool answers;           // false: documentation only, choosing an item does nothing
    std::span<const char* const> items;  // "-" is a separator
};

// In menu order; a submenu comes where its path first appears.
std::span<const ReferenceGroup> referenceGroups();

// The top submenu shown only when pictures can be handled; they always can here.
inline constexpr std::string_view kGraphicsMenu = "UF Graphics";

// The prototype of an item: its caption before the first "-", trailing blanks removed.
std::string_view PrototypeOf(std::string_view caption);

}  // namespace veltmark::userfunc
