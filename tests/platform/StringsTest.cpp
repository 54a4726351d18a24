/*
 * Tests the string helpers that count positions from 1 and clamp out-of-range arguments instead of
 * failing: inStr, mid, trimField, removeChars and takeFront. Each runs over a table of cases whose
 * failure message names the row.
 */
#include "platform/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace veltmark {
namespace {

using namespace std::string_literals;

TEST(Strings, InStrGivesTheOneBasedPositionOfTheFirstOccurrenceOrZero) {
    const struct {
        std::string_view text;
        std::string_view sought;
        int expected;
    } cases[] = {
        {"Div-3", "-", 4}, {"abcabc", "bc", 2}, {"abc", "abc", 1}, {"abc", "d", 0},
        {"ab", "abc", 0},  {"", "a", 0},        {"abc", "", 1},    {"", "", 0},
    };
    // An empty sought string is found at 1 in any nonempty text but gives 0 in empty text, and a
    // sought string longer than the text gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(inStr(c.text, c.sought), c.expected) << '"' << c.sought << "\" in \"" << c.text << '"';
    }
}

TEST(Strings, InStrFindsASingleCharacter) {
    const struct {
        std::string_view text;
        char sought;
        int expected;
    } cases[] = {
        {"a-b-", '-', 2}, {"abc", 'c', 3}, {"abc", 'x', 0}, {"", 'a', 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inStr(c.text, c.sought), c.expected) << '\'' << c.sought << "' in \"" << c.text << '"';
    }
}

TEST(Strings, MidTakesWhatThereIsFromAOneBasedStart) {
    const struct {
        int start;
        int length;
        std::string_view expected;
    } cases[] = {
        {2, 3, "ell"}, {1, 5, "Hello"}, {4, 10, "lo"}, {5, 1, "o"}, {6, 1, ""},
        {1, 0, ""},    {0, 2, "He"},    {-3, 2, "He"}, {2, -1, ""},
    };
    // A start below 1 counts as 1, so 0 and -3 both give "He". A start past the end, or a length
    // of 0 or less, gives an empty string, and a length past the end takes what is left ("lo" from
    // 4).
    for (const auto& c : cases) {
        EXPECT_EQ(mid("Hello", c.start, c.length), c.expected) << "start " << c.start << ", length " << c.length;
    }
}

TEST(Strings, TrimFieldDropsRightPaddingOfBlanksAndNulsAndLeftBlanks) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"abc  ", "abc"},     {"abc\0\0\0"s, "abc"}, {"abc \0 \0"s, "abc"}, {"  abc", "abc"},
        {"a b\0c  "s, "a b\0c"s}, {"\0abc"s, "\0abc"s}, {"   \0\0"s, ""},   {"", ""},
    };
    // Trailing blanks and NULs are dropped in any mix, and so are leading blanks. A leading NUL
    // and inner NULs stay, so "\0abc" comes back whole.
    for (const auto& c : cases) {
        EXPECT_EQ(trimField(c.text), c.expected) << "text of " << c.text.size() << " characters";
    }
}

TEST(Strings, RemoveCharsDropsEveryCharacterOfTheSet) {
    const struct {
        std::string_view text;
        std::string_view set;
        std::string_view expected;
    } cases[] = {
        {"a-b_c-d", "-_", "abcd"}, {"abc", "", "abc"}, {"---", "-", ""}, {"", "-", ""}, {"Abc", "a", "Abc"},
    };
    // Matching is by exact character, so "a" leaves "A" in place.
    for (const auto& c : cases) {
        EXPECT_EQ(removeChars(c.text, c.set), c.expected) << '"' << c.text << "\" less \"" << c.set << '"';
    }
}

TEST(Strings, TakeFrontReturnsTheFrontAndLeavesTheRest) {
    const struct {
        int count;
        std::string_view front;
        std::string_view rest;
    } cases[] = {
        {2, "ab", "cdef"}, {6, "abcdef", ""}, {10, "abcdef", ""}, {0, "", "abcdef"}, {-1, "", "abcdef"},
    };
    for (const auto& c : cases) {
        // takeFront cuts from the string it is given. A count past the size takes everything and
        // leaves the string empty; a count of 0 or less takes nothing.
        std::string text = "abcdef";
        EXPECT_EQ(takeFront(text, c.count), c.front) << "count " << c.count;
        EXPECT_EQ(text, c.rest) << "count " << c.count;
    }
}

}  // namespace
}  // namespace veltmark
