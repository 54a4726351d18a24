/*
 * Tests sortedOrder, which returns the indices that put strings in order, and the two lookups
 * findSorted and findLinear, which return the index of the first equal string or -1.
 */
#include "platform/SortedSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltmark {
namespace {

// Bytes compare as unsigned, so the byte 0xE9 sorts after every letter, and the empty string comes
// before the blank.
TEST(SortedSearch, OrderIsByteOrderWithBlankDigitsCapitalsThenSmallLetters) {
    const std::vector<std::string> items = {"b", "a", "B", " ", "1", "\xE9", "ab", "", "Z"};
    const std::vector<int> expected = {7, 3, 4, 2, 8, 1, 6, 0, 5};
    EXPECT_EQ(sortedOrder(items), expected);
}

// Equal strings keep their input order, so the sort is stable: the "a" at index 1 comes before the
// one at 3.
TEST(SortedSearch, OrderKeepsEqualItemsInInputOrder) {
    const std::vector<std::string> items = {"x", "a", "x", "a", "x"};
    const std::vector<int> expected = {1, 3, 0, 2, 4};
    EXPECT_EQ(sortedOrder(items), expected);
    EXPECT_TRUE(sortedOrder({}).empty());
}

TEST(SortedSearch, FindSortedGivesTheFirstEqualItemOrMinusOne) {
    // "a" sits at 3, 4 and 5 and the first, 3, is expected; " x" does not match "x" because keys
    // compare whole.
    const std::vector<std::string> sorted = {"", " x", "A", "a", "a", "a", "b", "\xE9"};
    const struct {
        std::string_view key;
        int expected;
    } cases[] = {
        {"a", 3}, {"", 0}, {"A", 2}, {"\xE9", 7}, {"B", -1}, {"c", -1}, {"x", -1}, {"aa", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findSorted(sorted, c.key), c.expected) << '"' << c.key << '"';
    }
    EXPECT_EQ(findSorted({}, "a"), -1);
}

TEST(SortedSearch, FindLinearGivesTheFirstEqualItemOrMinusOne) {
    const std::vector<std::string> items = {"b", "a", "A", "a"};
    const struct {
        std::string_view key;
        int expected;
    } cases[] = {
        {"a", 1}, {"A", 2}, {"b", 0}, {"B", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findLinear(items, c.key), c.expected) << '"' << c.key << '"';
    }
    EXPECT_EQ(findLinear({}, "a"), -1);
}

}  // namespace
}  // namespace veltmark
