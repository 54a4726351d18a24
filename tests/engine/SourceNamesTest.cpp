/*
 * These tests check ModLists's sorted source list, which files refer to by position. Building an
 * Engine fills 159 names: three leading entries, 128 spaced constants and the named system
 * sources. Each listed name keeps its bus address in SortedCodes. Module names are placed by their
 * Windows-1252 bytes, and FindModuleNumber matches names exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SystemSources.h"

namespace veltmark {
namespace {

// Only Off and On remain after the reset, while TopModuleNumber still reads 158.
TEST(SourceNames, ResetLeavesOnlyTheTwoLeadingNamesUntilTheNextRebuild) {
    Engine engine;
    engine.modLists.ResetModuleTable();
    EXPECT_EQ(engine.modLists.SortedNames, (std::vector<std::string>{" Off (0)", " On (127)"}));
    EXPECT_EQ(engine.modLists.TopModuleNumber, 158);
}

// A leading space (0x20) sorts before "~" (0x7E). Constants pad their numbers with spaces, so byte
// order equals numeric order from "~   0" at index 3 to "~ 127" at 130. Upper case sorts before
// lower case, so "~ slider" follows "~ Whole".
TEST(SourceNames, RebuiltListOrdersTheFixedSourcesByByteValue) {
    Engine engine;
    const auto& names = engine.modLists.SortedNames;
    ASSERT_EQ(names.size(), 159u);
    const std::vector<std::string> expected_head = {" Off (0)", " On (127)", " mid (64)", "~   0"};
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4), expected_head);
    EXPECT_EQ(names[130], "~ 127");
    const std::vector<std::string> expected_tail = {
        "~ Begin", "~ End",  "~ KeyChar", "~ KeyCtrl", "~ KeyDown", "~ Page", "~ Run",
        "~ Stop",  "~ TLoad", "~ TStart", "~ Turbo",  "~ Whole",   "~ slider  1"};
    EXPECT_EQ(std::vector<std::string>(names.begin() + 131, names.begin() + 144), expected_tail);
    EXPECT_EQ(names[158], "~ slider 16");
    // Every listed name still carries its own bus address.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(engine.modLists.SortedCodes[i], engine.modLists.FindModuleNumber(names[i])) << names[i];
}

// Each constant holds its own number, and Stop starts at 127. The other sampled system sources
// start at 0.
TEST(SourceNames, ResetWritesTheFixedValues) {
    Engine engine;
    const auto& bus = engine.modLists.ValueBus;
    EXPECT_EQ(bus[Source::Off], 0);
    EXPECT_EQ(bus[Source::On], 127);
    EXPECT_EQ(bus[Source::Mid], 64);
    EXPECT_EQ(bus[Source::Constant0 + 77], 77);
    EXPECT_EQ(bus[Source::Stop], 127);
    for (int n : {131, 133, 136, 137, 141, 158})
        EXPECT_EQ(bus[n], 0) << systemSourceName(n);
}

// Lookup is exact: "~ stop" differs from "~ Stop" only in case and returns 0. "~ slider  7" needs
// the two spaces the list uses.
TEST(SourceNames, FindModuleNumberIsExactAndCaseSensitive) {
    Engine engine;
    EXPECT_EQ(engine.modLists.FindModuleNumber("~ Stop"), Source::Stop);
    EXPECT_EQ(engine.modLists.FindModuleNumber("~ stop"), 0);
    EXPECT_EQ(engine.modLists.FindModuleNumber("~ slider  7"), Source::Slider1 + 6);
}

// Files hold one Windows-1252 byte per character and connections as list positions, so the list follows
// those bytes: the euro sign (0x80) comes before the accented small letters (0xE0..0xFF), although its code
// point is far above theirs.
TEST(SourceNames, TheListFollowsTheWindows1252BytesOfTheNames) {
    // Each added name gets a fresh number with a code equal to itself before AddModuleName inserts
    // it. Characters without a byte compare as '?' (0x3F), so the CJK name sorts beside "?-1",
    // after it yet kept as its own entry. Both sort before "Z-1".
    Engine engine;
    ModLists& lists = engine.modLists;
    const std::vector<std::string> added = {
        "\u00FF-1",  // 0xFF
        "\u00E9-1",  // 0xE9
        "\u00A0-1",  // 0xA0, no-break space
        "\u0178-1",  // 0x9F
        "\u0160-1",  // 0x8A
        "\u20AC-1",  // 0x80
        "\u4E2D-1",  // no byte: saved as '?' (0x3F)
        "?-1",       // saved alike, kept apart
        "Z-1",
    };
    for (const std::string& name : added) {
        const std::int16_t n = lists.AllocModuleNumber();
        lists.ModNames[n] = name;
        lists.ModCode[n] = n;
        lists.AddModuleName(n);
    }
    const std::vector<std::string> tail(lists.SortedNames.end() - 6, lists.SortedNames.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"\u20AC-1", "\u0160-1", "\u0178-1", "\u00A0-1", "\u00E9-1", "\u00FF-1"}));
    EXPECT_LT(lists.findSorted(" mid (64)"), lists.findSorted("?-1"));
    EXPECT_LT(lists.findSorted("?-1"), lists.findSorted("\u4E2D-1"));
    EXPECT_LT(lists.findSorted("\u4E2D-1"), lists.findSorted("Z-1"));
    EXPECT_LT(lists.findSorted("Z-1"), lists.findSorted("~   0"));
    for (const std::string& name : added) {
        const int p = lists.findSorted(name);
        ASSERT_GE(p, 0) << name;
        EXPECT_EQ(lists.SortedNames[p], name);
        EXPECT_EQ(lists.SortedCodes[p], lists.FindModuleNumber(name)) << name;
    }
}

}  // namespace
}  // namespace veltmark
