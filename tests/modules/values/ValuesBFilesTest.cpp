/*
 * Round-trips a patch of the Radio, the four pickers, Keybd and the mouse types through the patch
 * writer and reader. reload saves the engine to an image and loads it back, failing the test
 * unless the load reports Loaded. Running it twice and comparing the second save with the first
 * checks that a reloaded patch saves to the same bytes. Settings made before the saves are then
 * read back from the reloaded instances.
 */
#include <gtest/gtest.h>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/values/ValuesFixture.h"

namespace veltmark {
namespace {

struct ValuesBFiles : test::ValuesFixture {
    void reload() { ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded); }
};

// The pickers, Radio, Keyboard and the mouse types with their own settings in two snapshots, and the fields
// no operation reads, save, reload and save to the same bytes, and play their settings back.
TEST_F(ValuesBFiles, APatchOfThePickersRadioKeyboardAndMouseTypesSavesReloadsAndSavesAlike) {
    // Two snapshots, so each record stores a second set of values.
    engine.timers.SnapshotCount = 2;
    auto& radio = make<Radio>(TypeId::Radio);
    auto& pick04 = make<Pick04>(TypeId::Pick04);
    auto& pick08 = make<Pick08>(TypeId::Pick08);
    make<Pick16>(TypeId::Pick16);
    auto& pick24 = make<Pick24>(TypeId::Pick24);
    auto& keybd = make<Keybd>(TypeId::Keybd);
    auto& pad = make<Mousexy>(TypeId::Mousexy);
    make<Mousexy>(TypeId::Mousexy);
    auto& out = make<MouseOut>(TypeId::MouseOut);

    // Spare and the Reserved texts are fields that no operation reads, yet they must survive the
    // file.
    radio.rec().Spare = 0x1234;
    radio.nextKnobStyle();
    radio.clickButton(4);
    radio.setSelectedValue(99);
    pick04.rec().ReservedText = "kept";
    pick04.rec().ReservedTexts[3] = "three";
    pick24.rec().ReservedTexts[23] = "last";
    pick08.choose(6);
    pick08.setChosenValue(77);
    keybd.setOctave(4);
    keybd.setGate(true);
    pad.cyclePucks();
    pad.cyclePucks();
    pad.resize(1500, 1200);
    pad.ActivePuck = 2;
    pad.move(900, 300, 0);
    out.chooseOutput(7);
    out.choosePad(1);
    // Snapshot 1 holds Pick08 at 77 and the Radio unlocked; snapshot 0 then gets 5 and the lock,
    // and recall(1) makes snapshot 1 current again.
    store(1);
    pick08.setChosenValue(5);
    radio.setLocked(true);
    store(0);
    recall(1);

    reload();
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    reload();
    EXPECT_EQ(*patchImage(engine), saved);

    auto& r = *type<Radio>(TypeId::Radio).at(0);
    EXPECT_EQ(r.rec().Spare, 0x1234);
    EXPECT_EQ(r.knobStyle(), 1);
    EXPECT_EQ(r.output(), 99);
    EXPECT_FALSE(r.Locked);
    EXPECT_EQ(type<Pick04>(TypeId::Pick04).at(0)->rec().ReservedTexts[3], "three");
    EXPECT_EQ(type<Pick24>(TypeId::Pick24).at(0)->rec().ReservedTexts[23], "last");
    EXPECT_EQ(type<Pick08>(TypeId::Pick08).at(0)->output(), 77);
    EXPECT_EQ(type<Keybd>(TypeId::Keybd).at(0)->CurOctave, 4);
    EXPECT_TRUE(type<Keybd>(TypeId::Keybd).at(0)->Gate);
    auto& p = *type<Mousexy>(TypeId::Mousexy).at(0);
    EXPECT_EQ(p.ExtraPucks, 2) << "three pucks";
    EXPECT_EQ(p.W, 1500);
    EXPECT_EQ(p.PuckLeft[2], 825);
    auto& o = *type<MouseOut>(TypeId::MouseOut).at(0);
    EXPECT_EQ(o.OutputSel, 7);
    EXPECT_EQ(o.PadListPos, 1);
    for (const char* name : {"Radio-1", "Pick04-1", "Pick24-1", "Keybd-1", "Mouse-1"})
        EXPECT_GE(lists.findSorted(name), 0) << name;
}

}  // namespace
}  // namespace veltmark
