#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SystemSources.h"

namespace veltmark {
namespace {

TEST(SourceNames, ResetLeavesOnlyTheTwoLeadingNamesUntilTheNextRebuild) {
    Engine engine;
    engine.modLists.ResetModuleTable();
    EXPECT_EQ(engine.modLists.SortedNames, (std::vector<std::string>{" Off (0)", " On (127)"}));
    EXPECT_EQ(engine.modLists.TopModuleNumber, 158);
}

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

TEST(SourceNames, FindModuleNumberIsExactAndCaseSensitive) {
    Engine engine;
    EXPECT_EQ(engine.modLists.FindModuleNumber("~ Stop"), Source::Stop);
    EXPECT_EQ(engine.modLists.FindModuleNumber("~ stop"), 0);
    EXPECT_EQ(engine.modLists.FindModuleNumber("~ slider  7"), Source::Slider1 + 6);
}

}  // namespace
}  // namespace veltmark
