/*
 * Saves, reloads and re-saves patches holding the value types, checking that the second save
 * matches the first byte for byte. It also checks that labels, colours, faces and snapshot values
 * come back. reload writes the engine to a patch image and loads it, asserting that the load
 * succeeds. Label settings live inside each record's Name field, so the tests also check that the
 * source list is rebuilt from index-based names and never takes that text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/values/ValuesFixture.h"

namespace veltmark {
namespace {

struct ValuesFiles : test::ValuesFixture {
    void reload() { ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded); }
};

// Every value type with label settings away from the defaults and its own values in two snapshots saves,
// reloads and saves to the same bytes, and the panels' settings come back from the names.
TEST_F(ValuesFiles, APatchOfEveryValueTypeSavesReloadsAndSavesAlike) {
    engine.timers.SnapshotCount = 2;
    // Two instances of every value type, so settings on slot 1 are kept apart from slot 0.
    ValueTypes::forEach([&]<class Type>(TypeId id) {
        type<Type>(id).Create();
        type<Type>(id).Create();
    });
    type<Value>(TypeId::Value).at(1)->applyLabel({"Volume é", 100, {}, 0});
    type<Number>(TypeId::Number).at(0)->applyLabel({"Steps", 16, {}, 0});
    // A colour with the top bit set and an empty tip must round-trip.
    type<Bar>(TypeId::Bar).at(1)->applyLabel({"", 90, {}, static_cast<std::int32_t>(0x80000005U)});
    type<VBar>(TypeId::VBar).at(0)->applyLabel({"Pan", 64, {}, 0x123456});
    auto& strobes = type<Strobe>(TypeId::Strobe);
    strobes.at(0)->applyLabel({"Hit", 127, "ABCDEFGH", 0xFF});
    // kDefaultColor must come back as itself.
    strobes.at(1)->applyLabel({"", 127, "abc", StrobeInstance::kDefaultColor});
    ButtonLabel colours{"Go", 100, 10, static_cast<std::int32_t>(0x80000012U), 0xFF00, 0xFFFFFF, -1};
    type<Button>(TypeId::Button).at(1)->applyLabel(colours);
    // Knob 127 at limit 100 outputs 100, the value snapshot 0 keeps.
    type<Value>(TypeId::Value).at(1)->SetKnob(127);
    type<Button>(TypeId::Button).at(1)->click();
    type<Notes>(TypeId::Notes).at(1)->choose(30);
    type<T127>(TypeId::T127).at(0)->Step = 99;
    store(0);
    // Snapshot 1 differs (row 2, Number 9); recall(0) makes snapshot 0 live, so after the reload
    // the Note shows row 30's code 126 and the Button its OnValue 100.
    type<Notes>(TypeId::Notes).at(1)->choose(2);
    type<Number>(TypeId::Number).at(0)->setValue(9);
    store(1);
    recall(0);

    reload();
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    reload();
    EXPECT_EQ(*patchImage(engine), saved);

    EXPECT_EQ(strobes.at(0)->Face, "ABCDEFGH");
    EXPECT_EQ(strobes.at(1)->Face, "abc");
    EXPECT_EQ(strobes.at(1)->Color, StrobeInstance::kDefaultColor);
    EXPECT_EQ(type<Button>(TypeId::Button).at(1)->Label.OnForeColor, colours.OnForeColor);
    EXPECT_EQ(type<Button>(TypeId::Button).at(1)->Label.OffBackColor, -1);
    EXPECT_EQ(type<Bar>(TypeId::Bar).at(1)->Color, static_cast<std::int32_t>(0x80000005U));
    EXPECT_EQ(type<Value>(TypeId::Value).at(1)->Tip, "Volume é");
    EXPECT_EQ(type<Value>(TypeId::Value).at(1)->output(), 100);
    EXPECT_EQ(type<Number>(TypeId::Number).at(0)->Limit, 16);
    EXPECT_EQ(type<Notes>(TypeId::Notes).at(1)->output(), 126);
    EXPECT_EQ(type<Button>(TypeId::Button).at(1)->output(), 100);
    for (const char* name : {"Val-2", "#-1", "Bar-2", "VBar-1", "Strb-2", "Button-2", "Note-2", "T-1"})
        EXPECT_GE(lists.findSorted(name), 0) << name;
}

// A file from before the label was ever set, or from another writer: the source list takes the rebuilt
// name, never the settings text.
TEST_F(ValuesFiles, ALoadedBarListsItsNameAndTakesItsSettings) {
    auto& bars = type<Bar>(TypeId::Bar);
    bars.Create();
    // The Name field holds limit, colour and tip text but no source name; after the reload they
    // read as limit 127, colour 0xFF and tip Loud.
    bars.Recs[0].Name = "`0000007F000000FFLoud";
    reload();
    EXPECT_GE(lists.findSorted("Bar-1"), 0);
    const auto& names = lists.SortedNames;
    // No listed name may carry the settings' leading backquote.
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.starts_with('`'); }));
    EXPECT_EQ(bars.at(0)->Limit, 127);
    EXPECT_EQ(bars.at(0)->Color, 0xFF);
    EXPECT_EQ(bars.at(0)->Tip, "Loud");
}

}  // namespace
}  // namespace veltmark
