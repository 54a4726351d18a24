// The function reference: how many items answer, and the prototype each caption gives.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "userfunc/editor/ReferenceMenus.h"

namespace veltmark::userfunc {
namespace {

// Only groups whose answers flag is set are counted, and within them every caption except a lone
// "-" counts as an item, so a "-" entry adds nothing. Every group path must be unique, whether or
// not the group answers, so the uniqueness check runs before the answers filter.
TEST(ReferenceMenus, FiveHundredThirteenItemsInFiftySixGroupsAnswer) {
    int groups = 0, items = 0;
    std::set<std::string_view> paths;
    for (const ReferenceGroup& group : referenceGroups()) {
        EXPECT_TRUE(paths.insert(group.path).second) << group.path;
        if (!group.answers) continue;
        ++groups;
        for (const char* caption : group.items) items += std::string_view(caption) != "-";
    }
    EXPECT_EQ(groups, 56);
    EXPECT_EQ(items, 513);
}

// The cases show how the cut is made. It falls at the first "-" even inside parentheses or a
// numeric range, as with "(0" and "PixShadow(x". Spaces before the dash are trimmed, so "RPix(mID,
// X, Y)  -" gives "RPix(mID, X, Y)". A caption with no dash, like "Pi", comes back whole.
TEST(ReferenceMenus, ThePrototypeIsTheCaptionBeforeItsFirstDash) {
    const struct {
        const char* caption;
        const char* prototype;
    } cases[] = {
        {"Abs(N) - Absolute", "Abs(N)"},
        {"13 - COPY_PEN Pixel is the pen color", "13"},
        {"In1 - In4 -  Returns value at the module Inputs 1-4", "In1"},
        {"TBit(N, Bitnum) Toggle bit in N at Bitnum (0-31)", "TBit(N, Bitnum) Toggle bit in N at Bitnum (0"},
        {"PixShadow(x-depth, y-depth, color) - shadow for shape. Set depth to 0 for none (default)", "PixShadow(x"},
        {"RPix(mID, X, Y)  - Read Image  color value at mID (Module# -1), X (0-127), Y (0-127)", "RPix(mID, X, Y)"},
        {"Pi", "Pi"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrototypeOf(c.caption), c.prototype) << c.caption;
}

}  // namespace
}  // namespace veltmark::userfunc
