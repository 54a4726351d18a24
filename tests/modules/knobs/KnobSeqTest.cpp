/*
 * Exercises the knob sequencer types one size at a time inside a module fixture: an input value
 * picks the stage, a change of stage sends that knob's value to the bus, and mouse presses, drags
 * and releases set knobs or audition them. Snapshot store and recall, the fill editor, slot reuse
 * after unloading and the byte layout of a record in a patch file are checked as well. makeKnobs
 * gives each test a fresh instance whose knob values 64 + k make the bus value show which stage
 * was sent, and tick sets the source before each clock tick.
 */
#include <string>
#include <vector>

#include "files/FilesSupport.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/knobs/KnobCatalog.h"
#include "support/ModuleFixture.h"

namespace veltmark {
namespace {

using namespace knobs;

// Knob sequencer helpers on the module fixture; instances made earlier in a test stay in their
// slots, so later calls look them up by slot.
struct KnobSeqTest : test::ModuleFixture {
    // A new instance whose knob k holds 64 + k, its input connected to the named source.
    template <int N>
    KnobInstance<N>& makeKnobs(std::string_view source = "Val-1") {
        KnobSeq<N>& t = seq<N>();
        t.Create();
        // Takes the instance from the last slot; after an Unload, Create can refill an earlier gap
        // instead, as the slot tests show, so this holds only while no gap is open.
        KnobInstance<N>& k = *t.at(t.slotCount() - 1);
        for (int i = 0; i < N; ++i) k.KnobVal[i] = static_cast<std::uint8_t>(64 + i);
        // SendOut puts stage 0's value, 64, on the bus before any tick, which the fill test relies
        // on for its 64.
        k.SendOut();
        k.connectInput(0, pos(source));
        return k;
    }
    template <int N>
    KnobSeq<N>& seq() {
        KnobSeq<N>* found = nullptr;
        // Walks every size in kKnobSizes; only the size equal to N stores its type, so N must be
        // one of them or found stays null.
        forEachSize<kKnobSizes>([&]<int M>(TypeId id) {
            if constexpr (M == N) found = &type<KnobSeq<N>>(id);
        });
        return *found;
    }
    void tick(std::uint8_t input) {
        // The source value is set before the tick so the clock tick reads it as the knob input.
        drive(input);
        lists.ClockTick();
    }
};

TEST_F(KnobSeqTest, TheInputModuloTheKnobCountPicksTheStage) {
    // 127 mod 2, 4, 8, 12, 16 and 24 is 1, 3, 7, 7, 15 and 7, and each output is 64 plus that
    // stage.
    const int expected[] = {1, 3, 7, 7, 15, 7};  // for input 127, in the order of kKnobSizes
    int n = 0;
    forEachSize<kKnobSizes>([&]<int N>(TypeId id) {
        KnobInstance<N>& k = makeKnobs<N>();
        tick(127);
        EXPECT_EQ(k.CurrentStage, expected[n]) << typeInfo(id).name;
        EXPECT_EQ(k.output(), 64 + expected[n]) << typeInfo(id).name;
        ++n;
    });

    // The twelve-knob instance made in the loop above: 25 mod 12 is 1, while 12 and 0 both give
    // stage 0.
    KnobInstance<12>& twelve = *seq<12>().at(0);
    const struct {
        std::uint8_t input;
        int stage;
    } wraps[] = {{12, 0}, {25, 1}, {11, 11}, {0, 0}};
    for (const auto& w : wraps) {
        tick(w.input);
        EXPECT_EQ(twelve.CurrentStage, w.stage) << int(w.input);
    }
}

TEST_F(KnobSeqTest, OnlyAChangeOfStageWritesTheBus) {
    KnobInstance<8>& k = makeKnobs<8>();
    tick(2);
    ASSERT_EQ(k.output(), 66);
    // Inputs 2 and then 10 both give stage 2 of 8, so neither tick may write and the 1 stays;
    // input 3 moves to stage 3 and sends 67.
    bus(k.busAddress()) = 1;  // a foreign value shows whether anything was written since
    tick(2);
    tick(10);  // another value, the same stage
    EXPECT_EQ(k.output(), 1);
    tick(3);
    EXPECT_EQ(k.output(), 67);
}

TEST_F(KnobSeqTest, ADisabledInstanceHoldsItsStageAndOutput) {
    KnobInstance<4>& k = makeKnobs<4>();
    tick(1);
    // Disabled at stage 1, the ticks with 2 and 3 leave the stage and its value 65 untouched.
    seq<4>().SetEnabled(0, false);
    tick(2);
    tick(3);
    EXPECT_EQ(k.CurrentStage, 1);
    EXPECT_EQ(k.output(), 65);
}

TEST_F(KnobSeqTest, RecallingANeverStoredSnapshotSendsZeroAtTheUnchangedStage) {
    KnobInstance<8>& k = makeKnobs<8>();
    // With three snapshots, snapshot 2 has never been stored, so recalling it sets the connection
    // to the first sorted entry and every knob to 0; the stage stays at 5 and sends knob 5's new
    // value, 0.
    engine.timers.SnapshotCount = 3;
    tick(5);
    engine.timers.CurrentSnapshot = 2;
    lists.PatchChangeAll();
    EXPECT_EQ(lists.SortedNames[k.In[0].pos], " Off (0)");
    EXPECT_EQ(k.In[0].addr, lists.SortedCodes[0]);
    for (int v : k.KnobVal) EXPECT_EQ(v, 0);
    EXPECT_EQ(k.CurrentStage, 5);
    EXPECT_EQ(k.output(), 0);
}

TEST_F(KnobSeqTest, StoringWritesOnlyTheCurrentSnapshotsConnectionAndKnobs) {
    KnobInstance<4>& k = makeKnobs<4>();
    KnobRecord<4>& r = seq<4>().Recs[0];
    engine.timers.SnapshotCount = 3;
    engine.timers.CurrentSnapshot = 1;
    // Stores only snapshot 1: snapshots 0 and 2 keep a different name and zero values, and Own
    // stays 0 with no lock and set 0.
    lists.PatchStoreAll();
    EXPECT_EQ(r.In.name(0, 1), "Val-1");
    EXPECT_EQ(r.In.pos(0, 1), pos("Val-1"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.value(i, 1), 64 + i);
    for (int s : {0, 2}) {
        EXPECT_NE(r.In.name(0, s), "Val-1") << s;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r.value(i, s), 0) << s;
    }
    EXPECT_EQ(r.Own, 0);

    // The recall brings it back, values from a damaged file taken within 0..127.
    k.KnobVal.fill(9);
    // Recall masks each stored value to 7 bits, so 200 comes back as 72, while knob 3 returns from
    // the 9 to its stored 67.
    r.value(0, 1) = 200;
    lists.PatchChangeAll();
    EXPECT_EQ(k.KnobVal[0], 200 & 127);
    EXPECT_EQ(k.KnobVal[3], 67);
    r.In.pos(0, 1) = 30000;  // a stored position beyond the list reads " Off (0)"
    lists.PatchChangeAll();
    EXPECT_EQ(k.In[0].pos, 0);
}

TEST_F(KnobSeqTest, AFillReturnChangesTheKnobsButNotTheBusUntilTheNextSend) {
    KnobInstance<4>& k = makeKnobs<4>();
    UpdateSeq& fill = engine.state<UpdateSeq>();
    // openFill copies the four knob values into the shared fill buffer, with 3 as its last index.
    k.openFill();
    EXPECT_EQ(fill.FillLastIndex, 3);
    EXPECT_EQ(fill.FillBuffer[2], 66);
    fill.FillBuffer[0] = 10;
    fill.FillBuffer[1] = 200;  // a byte from a sequence file
    // Returning writes the buffer back into the knobs, masked to 7 bits so 200 gives 72, but sends
    // nothing: the bus keeps stage 0's 64.
    fill.ReturnFillValues();
    EXPECT_EQ(k.KnobVal[0], 10);
    EXPECT_EQ(k.KnobVal[1], 200 & 127);
    EXPECT_EQ(k.output(), 64);  // stage 0's old value stays out

    // The next change of stage sends the new value of knob 1.
    tick(1);
    EXPECT_EQ(k.output(), 200 & 127);
    // After closeFill the buffer no longer belongs to this instance, so a later return leaves its
    // knobs alone.
    k.closeFill();
    fill.FillBuffer[1] = 5;
    fill.ReturnFillValues();
    EXPECT_EQ(k.KnobVal[1], 200 & 127);  // the editor is no longer this instance's
}

// A left press with modifiers sets the pressed knob; whatever the press, the pressed knob is sent.
TEST_F(KnobSeqTest, APressSendsThePressedKnobAndModifierClicksSetIt) {
    // Knob 2 starts at 66 and the press gives 40 as the mouse angle: Shift sets 127, Ctrl 0, Alt
    // 64, Shift+Ctrl and Ctrl+Alt the angle; a plain click, the right button or a lock leaves 66.
    // Every press still moves to stage 2 and sends the knob.
    const struct {
        const char* what;
        int button;
        int shift;
        bool lock;
        int value;  // knob 2's value after the press; it held 66, the mouse's angle gives 40
    } cases[] = {
        {"Shift", kLeftButton, kShiftKey, false, 127},
        {"Ctrl", kLeftButton, kCtrlKey, false, 0},
        {"Alt", kLeftButton, kAltKey, false, 64},
        {"Shift+Ctrl", kLeftButton, kShiftKey | kCtrlKey, false, 40},
        {"Ctrl+Alt", kLeftButton, kCtrlKey | kAltKey, false, 40},
        {"plain click", kLeftButton, 0, false, 66},
        {"right button", kRightButton, kShiftKey, false, 66},
        {"locked Shift", kLeftButton, kShiftKey, true, 66},
    };
    for (const auto& c : cases) {
        // A fresh instance per case, so one case's knob value cannot carry into the next.
        KnobInstance<8>& k = makeKnobs<8>();
        k.setLocked(c.lock);
        k.pressKnob(2, c.button, c.shift, 40);
        EXPECT_EQ(k.KnobVal[2], c.value) << c.what;
        EXPECT_EQ(k.CurrentStage, 2) << c.what;
        EXPECT_EQ(k.output(), c.value) << c.what;
        k.releaseKnob();
    }
}

TEST_F(KnobSeqTest, DraggingTurnsThePressedKnobOnlyWithTheLeftButtonAloneAndUnlocked) {
    KnobInstance<8>& k = makeKnobs<8>();
    k.pressKnob(4, kLeftButton, 0, 0);
    // Only a left drag without modifiers turns the knob: 90 is taken and sent, while the Shift
    // drag and the two-button drag are ignored.
    k.dragKnob(kLeftButton, 0, 90);
    EXPECT_EQ(k.KnobVal[4], 90);
    EXPECT_EQ(k.output(), 90);
    k.dragKnob(kLeftButton, kShiftKey, 10);
    k.dragKnob(kLeftButton | kRightButton, 0, 11);
    EXPECT_EQ(k.KnobVal[4], 90);
    // A lock also stops the drag, and after the release no press is open for a drag to act on.
    k.setLocked(true);
    k.dragKnob(kLeftButton, 0, 12);
    EXPECT_EQ(k.KnobVal[4], 90);
    k.releaseKnob();
    k.setLocked(false);
    k.dragKnob(kLeftButton, 0, 13);  // no press open
    EXPECT_EQ(k.KnobVal[4], 90);

    k.pressKnob(5, kRightButton, 0, 0);  // an audition never turns a knob
    k.dragKnob(kRightButton, 0, 14);
    // Knob 5 keeps its 64 + 5.
    EXPECT_EQ(k.KnobVal[5], 69);
    k.releaseKnob();
}

TEST_F(KnobSeqTest, AReleaseGivesARunningInstanceItsStageBackAndAStoppedOneKeepsThePressedKnob) {
    KnobInstance<8>& k = makeKnobs<8>();
    // Stage 6 before the press; pressing knob 3 takes over the stage and holds it against the
    // input.
    tick(6);
    k.pressKnob(3, kLeftButton, 0, 0);
    tick(1);  // the input is ignored while the knob is held
    EXPECT_EQ(k.CurrentStage, 3);
    EXPECT_EQ(k.output(), 67);
    // The instance is enabled, so the release goes back to stage 6 and sends 70 again; the next
    // tick follows the input, 1.
    k.releaseKnob();
    EXPECT_EQ(k.CurrentStage, 6);
    EXPECT_EQ(k.output(), 70);
    tick(1);
    EXPECT_EQ(k.CurrentStage, 1);

    // Disabled, the pressed knob stays the stage after release; the middle button changes the
    // stage only, while the right button also sends 67.
    seq<8>().SetEnabled(0, false);
    k.pressKnob(3, kMiddleButton, 0, 0);  // the middle button moves the stage without sending
    EXPECT_EQ(k.output(), 65);
    k.releaseKnob();
    EXPECT_EQ(k.CurrentStage, 3);
    EXPECT_EQ(k.output(), 65);
    k.pressKnob(3, kRightButton, 0, 0);
    k.releaseKnob();
    EXPECT_EQ(k.CurrentStage, 3);
    EXPECT_EQ(k.output(), 67);
}

TEST_F(KnobSeqTest, APressNeverLeavesTheInstanceDisabled) {
    KnobSeq<4>& t = seq<4>();
    KnobInstance<4>& k = makeKnobs<4>();
    tick(1);
    // The first press holds the instance; a second press while it is held must not leave it marked
    // disabled, so On stays -1 and it still counts for saving.
    k.pressKnob(3, kLeftButton, 0, 0);
    k.pressKnob(0, kRightButton, 0, 0);  // a second button while the first is held
    EXPECT_EQ(t.Recs[0].On, -1);         // a save now keeps the instance enabled
    ASSERT_EQ(t.CountForSave(), 1);
    // The release returns to stage 1 from before the first press, not to anything the second press
    // set.
    k.releaseKnob();
    EXPECT_EQ(k.CurrentStage, 1);  // the stage from before the first press
    tick(2);
    EXPECT_EQ(k.CurrentStage, 2);

    k.pressKnob(99, kLeftButton, 0, 0);  // a press past the last knob takes the last
    EXPECT_EQ(k.CurrentStage, 3);
    k.releaseKnob();
}

TEST_F(KnobSeqTest, TheKnobSetCyclesAndWithTheLockStaysInTheRecordForEverySnapshot) {
    KnobSeq<2>& t = seq<2>();
    KnobInstance<2>& k = makeKnobs<2>();
    // Clearing the modified flag lets the lock show that it marks the patch changed.
    engine.utilities.SetModified(false);
    int sets[4];
    for (int& s : sets) {
        // With three sets the numbers run 1, 2, 0, 1 from the start at 0.
        k.nextKnobSet();
        s = k.KnobSet;
    }
    EXPECT_EQ(sets[0], 1);
    EXPECT_EQ(sets[1], 2);
    EXPECT_EQ(sets[2], 0);
    EXPECT_EQ(sets[3], 1);
    k.setLocked(true);
    // Locked with set 1, Own holds 16 + 1.
    EXPECT_EQ(t.Recs[0].Own, 16 + 1);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);

    // Stored only while snapshot 0 is current, yet recalling snapshot 1 brings back set 1 and the
    // lock, as the record holds them for every snapshot.
    engine.timers.SnapshotCount = 2;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(k.KnobSet, 1);
    EXPECT_TRUE(k.locked());

    // Only sets 0..2 exist: a record naming another shows set 0 and keeps its value until changed.
    t.Recs[0].Own = 16 + 7;
    // Form_Load shows set 0 for the unknown set 7 but leaves Own at 16 + 7.
    k.Form_Load();
    EXPECT_EQ(k.KnobSet, 0);
    EXPECT_EQ(t.Recs[0].Own, 16 + 7);
}

TEST_F(KnobSeqTest, AfterAClearTheFirstInstancesTakeSlotZeroAndTheBlocksOfTheirTypes) {
    makeKnobs<8>();
    makeKnobs<8>();
    // The two earlier instances are gone after the clear, so the next creations start again at
    // slot 0.
    lists.ClearPatch();
    KnobSeq<8>& eight = seq<8>();
    eight.Create();
    eight.Create();
    eight.Create();
    seq<12>().Create();
    EXPECT_EQ(eight.Recs[0].Name, "Knob08-1");
    // Consecutive slots of one type get consecutive codes, 768 and 769, while another type's first
    // instance has a code of its own.
    EXPECT_EQ(lists.SortedCodes[lists.findSorted("Knob08-1")], 768);
    EXPECT_EQ(lists.SortedCodes[lists.findSorted("Knob08-2")], 769);
    EXPECT_EQ(lists.SortedCodes[lists.findSorted("Knob12-1")], 20864);

    // Unloading slot 1 removes its name; the next Create refills that gap with the same name and
    // code instead of adding a fourth slot.
    eight.Unload(1);
    EXPECT_LT(lists.findSorted("Knob08-2"), 0);
    eight.Create();
    EXPECT_EQ(eight.slotCount(), 3);
    EXPECT_EQ(eight.Recs[1].Name, "Knob08-2");
    EXPECT_EQ(lists.SortedCodes[lists.findSorted("Knob08-2")], 769);
}

// Only the snapshots in use are looked up again when a source goes.
TEST_F(KnobSeqTest, ADeletedSourceTurnsOffTheConnectionsOfTheSnapshotsInUse) {
    // Runs once with eight snapshots in use and once with four.
    for (const int snapshots : {8, 4}) {
        lists.ClearPatch();
        engine.timers.SnapshotCount = static_cast<std::int16_t>(snapshots);
        KnobSeq<8>& eight = seq<8>();
        eight.Create();
        eight.Create();
        KnobSeq<4>& four = seq<4>();
        four.Create();
        KnobInstance<4>& k = *four.at(0);
        // Stores the connection to Knob08-2 in snapshots 0 and 5.
        for (const int s : {0, 5}) {
            engine.timers.CurrentSnapshot = static_cast<std::int16_t>(s);
            k.connectInput(0, pos("Knob08-2"));
            lists.PatchStoreAll();
        }
        engine.timers.CurrentSnapshot = 0;
        // Deleting Knob08-2 turns off snapshot 0 in both runs, but snapshot 5 only when it is
        // among the snapshots in use: with four it keeps the old name.
        eight.Unload(1);
        KnobRecord<4>& r = four.Recs[0];
        EXPECT_EQ(r.In.name(0, 0), " Off (0)") << snapshots;
        EXPECT_EQ(r.In.pos(0, 0), 0) << snapshots;
        EXPECT_EQ(r.In.name(0, 5), snapshots == 8 ? " Off (0)" : "Knob08-2") << snapshots;
        EXPECT_EQ(lists.SortedNames[k.In[0].pos], " Off (0)") << snapshots;
    }
}

TEST_F(KnobSeqTest, APatchWhoseOnlyKnob8IsInSlot3ReloadsItThereAndTheNextTakesSlot0) {
    KnobSeq<8>& eight = seq<8>();
    // Leaves only slot 3 alive, with a position and page away from the defaults.
    for (int i = 0; i < 4; ++i) eight.Create();
    for (int i = 0; i < 3; ++i) eight.Unload(static_cast<std::int16_t>(i));
    eight.at(3)->Top = 1500;
    eight.at(3)->Left = 3000;
    eight.Recs[3].Page = 5;
    const std::vector<std::uint8_t> file = *patchImage(engine);

    // Reloading keeps the slot count at 4 with slots 0..2 empty, and gives slot 3 the name
    // Knob08-4 and code 771, three past slot 0's 768.
    ASSERT_EQ(loadPatchImage(engine, file), LoadOutcome::Loaded);
    ASSERT_EQ(eight.slotCount(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(eight.at(i), nullptr) << i;
    ASSERT_NE(eight.at(3), nullptr);
    EXPECT_EQ(eight.Recs[3].Name, "Knob08-4");
    EXPECT_EQ(eight.Recs[3].Page, 5);
    EXPECT_EQ(eight.at(3)->Top, 1500);
    EXPECT_EQ(eight.at(3)->Left, 3000);
    EXPECT_EQ(lists.SortedCodes[lists.findSorted("Knob08-4")], 771);
    // The first gap, slot 0, takes the next new instance.
    eight.Create();
    EXPECT_EQ(eight.Recs[0].Name, "Knob08-1");
}

// Serializes the record alone and returns how many bytes it took.
std::size_t storedBytes(auto record) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    record.visit(out);
    return bytes.size();
}

TEST_F(KnobSeqTest, ARecordHoldsTheFixedBytesOfItsSizeAndItsNames) {
    // Each extra knob adds 128 bytes: 1044 - 788 = 256 for two more knobs.
    EXPECT_EQ(storedBytes(KnobRecord<2>{}), 788u);
    EXPECT_EQ(storedBytes(KnobRecord<4>{}), 1044u);
    EXPECT_EQ(storedBytes(KnobRecord<8>{}), 1556u);
    EXPECT_EQ(storedBytes(KnobRecord<12>{}), 2068u);
    EXPECT_EQ(storedBytes(KnobRecord<16>{}), 2580u);
    EXPECT_EQ(storedBytes(KnobRecord<24>{}), 3604u);

    KnobRecord<2> named;
    named.Name = "Knob02-1";
    EXPECT_EQ(storedBytes(named), 796u);
    lists.ClearPatch();
    seq<2>().Create();  // snapshot 0 now holds " Off (0)"
    // The 8-character name added 8 bytes to the blank 788, and the 8-character connection name in
    // snapshot 0 adds 8 more.
    EXPECT_EQ(storedBytes(seq<2>().Recs[0]), 804u);

    // The knob look lies between the 16-bit top and left, the spare word after them.
    KnobRecord<2> head;
    head.Top = 0x0102;
    head.Own = 0x0304;
    head.Left = 0x0506;
    head.Spare = 0x0708;
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    head.visit(out);
    // Each 16-bit field is written low byte first: Top 0x0102 as 02 01, then Own, Left and Spare
    // in that order.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 10, bytes.begin() + 18),
              (std::vector<std::uint8_t>{0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07}));
}

TEST_F(KnobSeqTest, AFileWithEveryKnobTypeSavesBackByteForByte) {
    engine.timers.SnapshotCount = 2;
    forEachSize<kKnobSizes>([&]<int N>(TypeId) {
        // Every size is fed from the same source, with its last knob changed to 3 and stored.
        KnobInstance<N>& k = makeKnobs<N>("~ 127");
        k.KnobVal[N - 1] = 3;
        lists.PatchStoreAll();
    });
    KnobSeq<8>& eight = seq<8>();
    // Settings away from the defaults: a lock, knob set 2 after two steps from 0, and a spare word
    // on the 24-knob record.
    eight.at(0)->setLocked(true);
    eight.at(0)->nextKnobSet();
    eight.at(0)->nextKnobSet();
    seq<24>().Recs[0].Spare = 0x1234;
    // Module numbers are handed out afresh on loading, in the file's order: the file is the one saved
    // after a load.
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    const std::vector<std::uint8_t> file = *patchImage(engine);

    // A second load of the settled file must restore these settings and save back to the same
    // bytes.
    ASSERT_EQ(loadPatchImage(engine, file), LoadOutcome::Loaded);
    EXPECT_EQ(eight.at(0)->KnobSet, 2);
    EXPECT_TRUE(eight.at(0)->locked());
    EXPECT_EQ(seq<24>().Recs[0].Spare, 0x1234);
    EXPECT_EQ(seq<24>().at(0)->KnobVal[23], 3);
    EXPECT_EQ(test::firstDifference(*patchImage(engine), file), -1);
}

}  // namespace
}  // namespace veltmark
