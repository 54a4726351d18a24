/*
 * Checks small engine helpers: turning text into a 0..127 value, the nibble map, the modified lamp
 * seen through an observer, and instance names.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/InstanceNames.h"

namespace veltmark {
namespace {

TEST(Helpers, ToValueRoundsHalfToEvenAndClamps) {
    // Halves round to even, 2.5 to 2 and 3.5 to 4; results clamp to 0..127; spaces around the
    // number are allowed, and any other text gives 0.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"abc", 0}, {"-5", 0}, {"200", 127}, {"64", 64}, {"2.5", 2}, {"3.5", 4},
        {" 12 ", 12}, {"12x", 0}, {"99999", 127}, {"-99999", 0}, {"126.5", 126},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(ToValue(text), expected) << '"' << text << '"';
}

TEST(Helpers, ValueOfTakesNumbersAsToValueDoesAndNothingElse) {
    const std::pair<const char*, int> numbers[] = {{"200", 127}, {"-3", 0}, {"12.5", 12}, {"13.5", 14}, {" 7 ", 7}};
    for (auto [text, expected] : numbers) EXPECT_EQ(ValueOf(text), expected) << '"' << text << '"';
    for (const char* text : {"", "-", "abc", "12x"}) EXPECT_EQ(ValueOf(text), std::nullopt) << '"' << text << '"';
}

TEST(Helpers, NibbleMapSwapsTheFirstTwoPassesAndKeepsTheLowFourBits) {
    // 17 keeps only its low four bits, 1, which then swaps to 0.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {6, 6}, {15, 15}, {17, 0}, {22, 6}};
    for (auto [x, expected] : cases) EXPECT_EQ(NibbleMap(x), expected) << x;
}

struct Lamp : EngineObserver {
    std::vector<int> states;
    int mapUpdates = 0;
    void saveStateChanged(int state) override { states.push_back(state); }
    void moduleMapChanged() override { ++mapUpdates; }
};

TEST(Helpers, SetModifiedChangesTheLampOnlyWhenItsStateChanges) {
    Engine engine;
    Lamp lamp;
    engine.setObserver(&lamp);
    Utilities& u = engine.utilities;
    u.SaveWarning = true;
    // The map observer hears every call, but the lamp hears only the change to state 2.
    u.SetModified(true);
    u.SetModified(true);
    EXPECT_TRUE(u.PatchChanged);
    EXPECT_EQ(lamp.mapUpdates, 2);
    u.SetModified(false);
    EXPECT_FALSE(u.PatchChanged);
    u.SaveWarning = false;
    u.SetModified(true);
    EXPECT_FALSE(u.PatchChanged);  // without the warning, New does not ask
    // 2 with the warning on, 1 when cleared, 3 when modified without the warning.
    EXPECT_EQ(lamp.states, (std::vector<int>{2, 1, 3}));
    engine.setObserver(nullptr);
}

TEST(Helpers, InstanceNamesUseTwoDigitsOnlyWhereTheTypeAsks) {
    // Names count from index + 1.
    EXPECT_EQ(instanceName(typeInfo(TypeId::Div), 8), "Div-9");
    EXPECT_EQ(instanceName(typeInfo(TypeId::UCalc1), 8), "UC1-09");
    EXPECT_EQ(instanceName(typeInfo(TypeId::UCalc1), 10), "UC1-11");
    EXPECT_EQ(instanceName(typeInfo(TypeId::UCalcXC), 99), "UCVX-100");
    EXPECT_EQ(instanceName(typeInfo(TypeId::Number), 0), "#-1");
    EXPECT_EQ(instanceName(typeInfo(TypeId::Mousexy), 0), "");
}

}  // namespace
}  // namespace veltmark
