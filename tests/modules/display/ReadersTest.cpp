#include "modules/display/DisplayFixture.h"

namespace veltmark {
namespace {

using test::DisplayFixture;
using ReadersTest = DisplayFixture;

TEST_F(ReadersTest, PitchNamesTheNoteAndItsOctave) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "Cn : 0"}, {11, "Bn : 0"}, {12, "Cn : 1"}, {60, "Cn : 5"}, {61, "C# : 5"}, {119, "Bn : 9"}, {127, "Gn : 10"}};
    auto& pitch = make<Pitch>(TypeId::Pitch);
    connectVal(pitch, 0, 1);
    for (const auto& c : cases) {
        set(1, static_cast<std::uint8_t>(c.value));
        ticks(1);
        EXPECT_EQ(pitch.LastShown, c.value);
        EXPECT_EQ(pitchText(timers, pitch.LastShown), c.text) << c.value;
    }
}

// Meter, Pitch and Bits follow their inputs while on; switched off they keep what they show, and switched
// on again they follow at the next update.
TEST_F(ReadersTest, ADisabledReaderKeepsItsDisplay) {
    auto& meter = make<Meter>(TypeId::Meter);
    auto& pitch = make<Pitch>(TypeId::Pitch);
    auto& bits = make<Bits>(TypeId::Bits);
    for (int k = 0; k < 4; ++k) connectVal(meter, k, k + 1);
    connectVal(meter, 3, 1);  // two bars on one source show the same value
    connectVal(pitch, 0, 1);
    connectVal(bits, 0, 2);
    set(1, 60);
    set(2, 85);
    set(3, 7);
    ticks(1);
    EXPECT_EQ(meter.LastShown, (std::array<std::uint8_t, 4>{60, 85, 7, 60}));
    EXPECT_EQ(pitch.LastShown, 60);
    EXPECT_EQ(bits.LastShown, 85);

    type<Meter>(TypeId::Meter).SetEnabled(meter.mID, false);
    type<Pitch>(TypeId::Pitch).SetEnabled(pitch.mID, false);
    type<Bits>(TypeId::Bits).SetEnabled(bits.mID, false);
    set(1, 1);
    set(2, 2);
    ticks(2);
    EXPECT_EQ(meter.LastShown, (std::array<std::uint8_t, 4>{60, 85, 7, 60}));
    EXPECT_EQ(pitch.LastShown, 60);
    EXPECT_EQ(bits.LastShown, 85);

    type<Meter>(TypeId::Meter).SetEnabled(meter.mID, true);
    type<Pitch>(TypeId::Pitch).SetEnabled(pitch.mID, true);
    ticks(1);
    EXPECT_EQ(meter.LastShown, (std::array<std::uint8_t, 4>{1, 2, 7, 1}));
    EXPECT_EQ(pitch.LastShown, 1);
    EXPECT_EQ(bits.LastShown, 85);
}

// Readers take no module number: the connect lists of other panels stay as they were.
TEST_F(ReadersTest, CreatingAReaderLeavesTheSourceListAndMarksThePatchModified) {
    const std::vector<std::string> before = lists.SortedNames;
    engine.utilities.SetModified(false);
    for (TypeId id : {TypeId::Meter, TypeId::Pitch, TypeId::Bits, TypeId::Tempox, TypeId::Tnames}) {
        engine.type(id)->Create();
        EXPECT_EQ(engine.type(id)->head(0).Name, std::string(typeInfo(id).prefix) + "1");
        EXPECT_EQ(engine.type(id)->head(0).ModNum, 0);
    }
    EXPECT_EQ(lists.SortedNames, before);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
}

// A deleted source turns into " Off (0)" in the stored snapshots; a recall then reads 0 from it.
TEST_F(ReadersTest, ADeletedSourceIsRelinkedToOff) {
    auto& meter = make<Meter>(TypeId::Meter);
    connectVal(meter, 2, 4);
    set(4, 90);
    lists.PatchStoreAll();
    ticks(1);
    EXPECT_EQ(meter.LastShown[2], 90);
    sources.Unload(3);
    EXPECT_EQ(type<Meter>(TypeId::Meter).Recs[0].In.name(2, 0), lists.SortedNames[0]);
    lists.PatchChangeAll();
    ticks(1);
    EXPECT_EQ(meter.LastShown[2], 0);
}

}  // namespace
}  // namespace veltmark
