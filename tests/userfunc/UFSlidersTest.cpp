// UF Sliders: values the mouse, the fill editor and the settings set, kept by the instance alone.
#include <gtest/gtest.h>

#include "modules/Catalog.h"
#include "modules/steps/UpdateSeq.h"
#include "platform/RecordCodec.h"
#include "userfunc/modules/UFSldr.h"

namespace veltmark::userfunc {
namespace {

struct UFSlidersTest : ::testing::Test {
    Engine engine;
    UFSldr& sliders = (installModuleTypes(engine), dynamic_cast<UFSldr&>(*engine.type(TypeId::UFSldr)));

    UFSldrInstance& make() {
        sliders.Create();
        return *sliders.at(0);
    }
};

TEST_F(UFSlidersTest, ANewInstanceIsNoSourceAndShowsSixteenSlidersAtZero) {
    UFSldrInstance& s = make();
    EXPECT_EQ(sliders.Recs[0].Name, "UFS-1");
    EXPECT_EQ(s.count(), 16);
    EXPECT_EQ(sliders.Recs[0].SliderScale[63], 127.0f);
    EXPECT_EQ(sliders.Recs[0].SliderSense[40], 25);
    EXPECT_EQ(sliders.Recs[0].SliderColour[5], 1);
    EXPECT_EQ(s.reading(3), 0.0f);
    EXPECT_LT(engine.modLists.findSorted("UFS-1"), 0) << "nothing can connect to it";
}

// With sensitivity 25 on a screen 11,520 twips high, 230 pixels of travel take a slider across its range;
// a drag stops at either end.
TEST_F(UFSlidersTest, ADragCoversTheRangeInTwoHundredThirtyPixels) {
    UFSldrInstance& s = make();
    s.beginDrag(2, 500, 11520);
    s.dragTo(500 - 115);
    EXPECT_NEAR(s.rec().SliderValue[2], 0.5f, 0.003f);
    s.dragTo(500 - 230);
    EXPECT_NEAR(s.rec().SliderValue[2], 1.0f, 0.003f);
    s.dragTo(0);
    EXPECT_EQ(s.reading(2), 127.0f) << "at the top";
    s.dragTo(1000);
    EXPECT_EQ(s.rec().SliderValue[2], 0.0f);
    s.endDrag();
    s.dragTo(0);
    EXPECT_EQ(s.rec().SliderValue[2], 0.0f) << "no drag, no change";
}

// The fill editor edits value * 127 rounded (the low eight bits of it for a value above 1, which stays
// stored), and gives values back as byte / 127; a snapshot recall leaves the values.
TEST_F(UFSlidersTest, TheFillEditorAndSnapshotsLeaveValuesWhereTheyBelong) {
    UFSldrInstance& s = make();
    auto& r = sliders.Recs[0];
    r.SliderValue[0] = 0.5f;  // 63.5: halves go to even
    r.SliderValue[1] = 1.5f;  // 190.5
    r.SliderValue[2] = 3.0f;  // 381: the low eight bits
    s.openFill();
    const UpdateSeq& seq = engine.state<UpdateSeq>();
    EXPECT_EQ(seq.FillLastIndex, 15);
    EXPECT_EQ(seq.FillBuffer[0], 64);
    EXPECT_EQ(seq.FillBuffer[1], 190);
    EXPECT_EQ(seq.FillBuffer[2], 125);
    EXPECT_EQ(r.SliderValue[1], 1.5f);

    engine.timers.SnapshotCount = 2;
    engine.modLists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    engine.modLists.PatchChangeAll();
    EXPECT_EQ(r.SliderValue[1], 1.5f);

    engine.state<UpdateSeq>().FillBuffer[3] = 127;
    s.UpdateSeq();
    EXPECT_EQ(r.SliderValue[3], 1.0f);
    EXPECT_EQ(r.SliderValue[0], 64 / 127.0f);
}

// Counts outside 6..64, from a file or from the dialog, show the nearest count.
TEST_F(UFSlidersTest, CountsStayWithinSixToSixtyFour) {
    UFSldrInstance& s = make();
    for (const auto& [stored, shown] : {std::pair{3, 6}, {-4, 6}, {64, 64}, {100, 64}}) {
        sliders.Recs[0].SliderCount = static_cast<std::int16_t>(stored);
        EXPECT_EQ(s.count(), shown) << stored;
    }
    UFSliderSettings settings = s.settings();
    settings.count = 2;
    settings.ranges[7] = 5.0f;
    s.applySettings(settings);
    EXPECT_EQ(sliders.Recs[0].SliderCount, 6);
    EXPECT_EQ(sliders.Recs[0].SliderScale[7], 5.0f);
}

TEST_F(UFSlidersTest, ABlankRecordHasItsFileSize) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    UFSliderRecord{}.visit(out);
    EXPECT_EQ(bytes.size(), 9758u);
}

}  // namespace
}  // namespace veltmark::userfunc
