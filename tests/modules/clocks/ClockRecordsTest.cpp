/*
 * Checks how many bytes each blank clock record takes in a module file, and that a patch saved
 * section by section, cleared and loaded back keeps its settings, choices and reserved bytes. The
 * fixture's save asks a type for its count and writes that many records; load reads them into the
 * same type object and returns it. Settings reach the records only through PatchStoreAll, and
 * instances take them back only through PatchChangeAll, so the round-trip test stores before
 * saving and recalls after loading.
 */
#include "modules/clocks/Arpeg.h"
#include "modules/clocks/Ball.h"
#include "modules/clocks/BallCtrl.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/ClockFixture.h"
#include "modules/clocks/Counter.h"
#include "modules/clocks/Free.h"
#include "modules/clocks/Rhythm.h"
#include "modules/clocks/Stepper.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

// Each expected size is the byte count of a default-built record, so any change to a record's
// fields shows up here as a changed file layout.
TEST(ClockRecords, BlankRecordsTakeTheirSizesInAModuleFile) {
    EXPECT_EQ(test::recordBytes(ClockRecord{}), 1556u);
    EXPECT_EQ(test::recordBytes(StepperRecord{}), 2580u);
    EXPECT_EQ(test::recordBytes(CounterRecord{}), 2580u);
    EXPECT_EQ(test::recordBytes(FreeRecord{}), 2324u);
    EXPECT_EQ(test::recordBytes(RhythmRecord{}), 5780u);
    EXPECT_EQ(test::recordBytes(ArpegRecord{}), 2068u);
    EXPECT_EQ(test::recordBytes(BallRecord{}), 788u);
    EXPECT_EQ(test::recordBytes(BallCtrlRecord{}), 1300u);
}

// The record count travels with the bytes, so a load reads exactly as many records as CountForSave
// gave at save time.
struct Section {
    int count;
    std::vector<std::uint8_t> bytes;
};

// Sections are saved, the patch cleared and the sections loaded back, as the file code does.
struct ClockRecordsTest : test::ClockFixture {
    template <class Type>
    Section save(TypeId id) {
        Type& t = type<Type>(id);
        const int count = t.CountForSave();
        return {count, test::sectionBytes(t, count)};
    }
    template <class Type>
    Type& load(TypeId id, const Section& section) {
        Type& t = type<Type>(id);
        test::loadSection(t, section.bytes, section.count);
        return t;
    }
};

TEST_F(ClockRecordsTest, AReloadedPatchKeepsSettingsChoicesAndReservedBytes) {
    // With one snapshot, PatchStoreAll fills one stored slot per instance, and PatchChangeAll
    // later recalls that same slot.
    timers.SnapshotCount = 1;
    make<Free>(TypeId::Free);
    // The modules do not read reserved bytes, so a fill of 7 only proves that they pass through
    // save and load unchanged.
    type<Free>(TypeId::Free).Recs[0].Reserved.fill(7);
    make<Ball>(TypeId::Ball);
    make<Ball>(TypeId::Ball);
    BallCtrlInstance& ctrl = make<BallCtrl>(TypeId::BallCtrl);
    // Two balls exist, so index 1 names a real ball.
    ctrl.chooseBall(1);
    type<BallCtrl>(TypeId::BallCtrl).Recs[0].Reserved[127] = 9;
    RhythmInstance& rhythm = make<Rhythm>(TypeId::Rhythm);
    rhythm.Rows.Pattern[6] = -1;
    rhythm.Rows.Length[6] = 17;
    rhythm.setHidePositions(true);
    // This must come before the sections are saved: until then the choices made above live only in
    // the instances.
    lists.PatchStoreAll();

    const Section frees = save<Free>(TypeId::Free);
    const Section balls = save<Ball>(TypeId::Ball);
    const Section ballCtrls = save<BallCtrl>(TypeId::BallCtrl);
    const Section rhythmSection = save<Rhythm>(TypeId::Rhythm);
    // After ClearPatch, anything checked below can only have come from the saved bytes.
    lists.ClearPatch();
    EXPECT_EQ(load<Free>(TypeId::Free, frees).Recs[0].Reserved[255], 7);
    load<Ball>(TypeId::Ball, balls);
    BallCtrl& ctrls = load<BallCtrl>(TypeId::BallCtrl, ballCtrls);
    Rhythm& rhythms = load<Rhythm>(TypeId::Rhythm, rhythmSection);
    // The loaded records reach the instances only when the snapshot is recalled here.
    lists.PatchChangeAll();
    EXPECT_EQ(ctrls.Recs[0].Reserved[127], 9);
    EXPECT_EQ(ctrls.at(0)->Chosen, 1);
    EXPECT_EQ(rhythms.at(0)->Rows.Pattern[6], -1);
    EXPECT_EQ(rhythms.at(0)->Rows.Length[6], 17);
    EXPECT_TRUE(rhythms.at(0)->HidePositions);
}

}  // namespace
}  // namespace veltmark
