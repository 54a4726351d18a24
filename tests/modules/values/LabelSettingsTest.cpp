/*
 * Tests the label settings packed into a module's Name. A backtick is followed by eight-hex-digit
 * numbers, fixed-length text fields and a free rest. LabelReader reads the fields back in the
 * order LabelWriter wrote them. LimitOf turns typed limit text into 1..127. Bar, Value, Button and
 * Strobe each take their fields in Form_Load, with a default for any garbled field.
 */
#include <gtest/gtest.h>

#include "modules/values/LabelSettings.h"
#include "modules/values/ValuesFixture.h"

namespace veltmark {
namespace {

using values::LabelReader;
using values::LabelWriter;

TEST(LabelSettings, FieldsComeBackWholeNegativeNumbersAndSystemColoursIncluded) {
    const std::string name = LabelWriter()
                                 .number(static_cast<std::int32_t>(0x8000000FU))
                                 .number(-1)
                                 .number(0x00FF8000)
                                 .text("Café", 8)
                                 .rest("Pan ½ left")
                                 .str();
    // Three numbers make 24 hex digits after the backtick, 25 characters in all. Negative values
    // appear in two's complement, so -1 is FFFFFFFF.
    EXPECT_EQ(name.substr(0, 25), "`8000000FFFFFFFFF00FF8000");
    LabelReader in(name);
    ASSERT_TRUE(in.present());
    EXPECT_EQ(in.number(), static_cast<std::int32_t>(0x8000000FU));
    EXPECT_EQ(in.number(), -1);
    EXPECT_EQ(in.number(), 0x00FF8000);
    EXPECT_EQ(in.text(8), "Café") << "eight characters of the saved text, not eight bytes of UTF-8";
    EXPECT_EQ(in.rest(), "Pan ½ left");
}

TEST(LabelSettings, LowerCaseDigitsReadAndAnythingElseIsAMissingField) {
    LabelReader lower("`0000003cff00ff00tip");
    EXPECT_EQ(lower.number(), 60);
    EXPECT_EQ(lower.number(), static_cast<std::int32_t>(0xFF00FF00U));
    EXPECT_EQ(lower.rest(), "tip");

    // The field "0000 03C" holds a space, so it reads as missing but still uses up its eight
    // characters, leaving "xyz".
    LabelReader bad("`0000 03Cxyz");
    EXPECT_EQ(bad.number(), std::nullopt);
    EXPECT_EQ(bad.rest(), "xyz") << "a bad field still takes its place";

    LabelReader cut("`0000007F0000");
    EXPECT_EQ(cut.number(), 127);
    // Only four digits remain, so both the number and the rest are missing.
    EXPECT_EQ(cut.number(), std::nullopt);
    EXPECT_EQ(cut.rest(), std::nullopt) << "the text ended before it";

    // Without a leading backtick, a Name holds no settings at all.
    for (const char* none : {"", "0000007F", "Val-1"}) EXPECT_FALSE(LabelReader(none).present()) << none;
    EXPECT_EQ(LabelReader("Val-1").number(), std::nullopt);
}

TEST(LabelSettings, TypedLimitsAreClampedToOneTo127AndRoundedHalfToEven) {
    const struct {
        const char* text;
        std::optional<std::int16_t> limit;
    } cases[] = {{"200", 127}, {"0", 1}, {"-5", 1}, {"12.5", 12}, {"12.6", 13}, {"1e9", 127},
                 {"abc", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(values::LimitOf(c.text), c.limit) << c.text;
}

// What each type reads from a Name, field by field: a garbled field takes its default, the others count.
struct LabelSettingsRead : test::ValuesFixture {};

TEST_F(LabelSettingsRead, EachTypeTakesItsFieldsAndDefaultsForTheBadOnes) {
    const struct {
        const char* name;
        int limit;
        std::int32_t color;
        const char* tip;
    } bars[] = {
        {"", 127, BarInstance::kDefaultColor, BarInstance::kDefaultTip},
        {"Bar-1", 127, BarInstance::kDefaultColor, BarInstance::kDefaultTip},
        {"`00000032000000FFSlow", 50, 0xFF, "Slow"},
        {"`00000032000000ff", 50, 0xFF, ""},
        {"`000000C8000000FFx", 127, 0xFF, "x"},
        {"`00000000000000FFx", 127, 0xFF, "x"},
        {"`0000zz32000000FFx", 127, 0xFF, "x"},
        {"`7F", 127, BarInstance::kDefaultColor, BarInstance::kDefaultTip},
    };
    for (const auto& c : bars) {
        auto& t = type<Bar>(TypeId::Bar);
        t.ClearAll();
        t.Create();
        t.Recs[0].Name = c.name;
        t.at(0)->Form_Load();
        EXPECT_EQ(t.at(0)->Limit, c.limit) << c.name;
        EXPECT_EQ(t.at(0)->Color, c.color) << c.name;
        EXPECT_EQ(t.at(0)->Tip, c.tip) << c.name;
    }

    auto& value = make<Value>(TypeId::Value);
    value.rec().Name = "`00000064Volume";
    value.Form_Load();
    EXPECT_EQ(value.Limit, 100);
    // 0x64 is 100, so the knob scale is 100 / 127.
    EXPECT_FLOAT_EQ(value.KnobScale, 100.0f / 127.0f);
    EXPECT_EQ(value.Tip, "Volume");

    auto& button = make<Button>(TypeId::Button);
    button.Label.OnValue = 90;
    // The third number field is garbled, so OffForeColor takes the default while the fields around
    // it are read.
    button.rec().Name = "`000000FF8000000FzzzzzzzzFFFFFFFFGo";
    button.Form_Load();
    const ButtonLabel defaults{ButtonInstance::kDefaultTip};
    EXPECT_EQ(button.Label.OnForeColor, 0xFF);
    EXPECT_EQ(button.Label.OnBackColor, static_cast<std::int32_t>(0x8000000FU));
    EXPECT_EQ(button.Label.OffForeColor, defaults.OffForeColor);
    EXPECT_EQ(button.Label.OffBackColor, -1);
    EXPECT_EQ(button.Label.Tip, "Go");
    EXPECT_EQ(button.Label.OnValue, 90) << "the on value is no label setting";

    auto& strobe = make<Strobe>(TypeId::Strobe);
    // After the colour 0x0000FF00, the face is an eight-character field ("64" and six spaces)
    // whose padding is dropped, and the rest is the tip.
    strobe.rec().Name = "`0000FF0064      Hit";
    strobe.Form_Load();
    EXPECT_EQ(strobe.Color, 0xFF00);
    EXPECT_EQ(strobe.Face, "64");
    EXPECT_EQ(strobe.Tip, "Hit");
}

}  // namespace
}  // namespace veltmark
