/*
 * Checks the Key Out module by driving the levels of two value sources and reading back the MIDI
 * messages each update sends. The fixture connects one instance's Clock and Note to Val-1 and
 * Val-2. Tests then change levels, engine flags (RunStarted, Recording, snapshots) or the
 * instance's channel and mode. Each case compares the messages of a single update, so the order of
 * clock levels and ticks within a test is part of what is checked. The later cases cover
 * per-snapshot defaults, the byte layout of a saved record and a full save and reload through the
 * patch lists.
 */
#include "engine/ModuleMap.h"
#include "engine/ModuleStatus.h"
#include "modules/midi/MIDIKey.h"
#include "support/MidiModuleFixture.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

using test::Messages;

// A Key Out on channel slot 0 whose Clock and Note follow Val-1 and Val-2, with Transpose 0 and
// Velocity 100 unless a test connects them elsewhere.
struct KeyOutTest : test::MidiModuleFixture {
    // keys is the type object: its Recs hold one record per instance and it also does Unload and
    // SetEnabled; key is the instance the fixture creates for every test.
    MIDIKey& keys = type<MIDIKey>(TypeId::MIDIKey);
    MIDIKeyInstance& key = create<MIDIKey>(TypeId::MIDIKey);

    KeyOutTest() {
        key.connectInput(KeyNotes::kClock, val(0));
        key.connectInput(KeyNotes::kNote, val(1));
        key.connectInput(KeyNotes::kTranspose, constant(0));
        key.connectInput(KeyNotes::kVelocity, constant(100));
        // Val-2 starts at 60, so every note below is 60 unless a test moves level 1.
        level(1, 60);
    }
    // Sets the Clock source Val-1; 0 and 127 are the low and high levels used throughout.
    void clock(std::uint8_t v) { level(0, v); }
};

TEST_F(KeyOutTest, AClockGoingHighLowHighPlaysOnRisingAndEndsOnFallingEdges) {
    // Traced: 0 sends nothing, the rise to 127 sends note-on 60 at velocity 100, holding 127 sends
    // nothing, the fall to 0 sends note-off 60 with velocity 0, and the next rise plays again.
    const std::uint8_t clocks[] = {0, 127, 127, 0, 127};
    const Messages expected[] = {{}, {{0x90, 60, 100}}, {}, {{0x80, 60, 0}}, {{0x90, 60, 100}}};
    for (int u = 0; u < 5; ++u) {
        clock(clocks[u]);
        EXPECT_EQ(tickSent(), expected[u]) << "update " << u + 1;
    }
}

TEST_F(KeyOutTest, AClockHighFromTheStartWaitsForAZeroUnlessTheRunStarts) {
    // No zero has been seen yet, so this high clock is not a rising edge and the next two updates
    // stay silent.
    clock(127);
    EXPECT_EQ(tickSent(), Messages{});
    EXPECT_EQ(tickSent(), Messages{});

    // With RunStarted set, a high clock plays without an edge; once it is cleared, the still-high
    // clock plays nothing again.
    engine.timers.RunStarted = true;
    EXPECT_EQ(tickSent(), (Messages{{0x90, 60, 100}}));
    engine.timers.RunStarted = false;
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(KeyOutTest, TransposeAddsUpToNote127AndTranspose127PlaysUntransposedWithoutANoteOff) {
    // Note 120 plus Transpose 20 gives 140, which is held at 127 for both the note-on and its
    // note-off.
    level(1, 120);
    key.connectInput(KeyNotes::kTranspose, val(2));
    level(2, 20);
    const std::uint8_t clocks[] = {0, 127, 0};
    Messages got;
    for (std::uint8_t c : clocks) {
        clock(c);
        for (const auto& m : tickSent()) got.push_back(m);
    }
    EXPECT_EQ(got, (Messages{{0x90, 127, 100}, {0x80, 127, 0}}));

    // With Transpose at 127 the note plays as 120, and neither the falling clock nor StopTimers
    // sends a note-off for it.
    level(2, 127);
    clock(127);
    EXPECT_EQ(tickSent(), (Messages{{0x90, 120, 100}}));
    clock(0);
    EXPECT_EQ(tickSent(), Messages{}) << "a Transpose of 127 leaves the note sounding";
    engine.clock.StopTimers();
    EXPECT_EQ(sent(), Messages{}) << "not even the stop ends it";
}

TEST_F(KeyOutTest, Velocity0SendsNeitherNoteOnNorNoteOff) {
    // At velocity 0 no edge sends anything, and LastVelocity records the 0.
    key.connectInput(KeyNotes::kVelocity, constant(0));
    const std::uint8_t clocks[] = {0, 127, 0, 127, 0};
    for (std::uint8_t c : clocks) {
        clock(c);
        EXPECT_EQ(tickSent(), Messages{});
    }
    EXPECT_EQ(key.notes.LastVelocity, 0);
}

TEST_F(KeyOutTest, TheStopTickEndsTheLastNoteEveryTime) {
    // Before anything has played, the stop still sends a note-off, for note 0.
    engine.clock.StopTimers();
    EXPECT_EQ(sent(), (Messages{{0x80, 0, 0}})) << "never played: note 0";

    clock(0);
    tick();
    clock(127);
    tick();
    sent();
    // Two stops in a row each send note-off 60, even though the first one already ended it, and
    // StopTick is false afterwards.
    engine.clock.StopTimers();
    EXPECT_EQ(sent(), (Messages{{0x80, 60, 0}}));
    engine.clock.StopTimers();
    EXPECT_EQ(sent(), (Messages{{0x80, 60, 0}})) << "also when the note has ended already";
    EXPECT_FALSE(engine.utilities.StopTick);
}

TEST_F(KeyOutTest, LegatoEndsTheOldNoteOnAChangeAndPlaysTheNewOneAnUpdateLater) {
    key.setLegato(true);
    const std::uint8_t notes[] = {60, 60, 62, 62};
    // Traced: update 1 ends the initial last note 0; update 2 plays 60; the change to 62 ends 60
    // in update 3 and plays 62 in update 4; nothing follows.
    const Messages expected[] = {{{0x80, 0, 0}}, {{0x90, 60, 100}}, {{0x80, 60, 0}}, {{0x90, 62, 100}}};
    clock(127);  // not read in legato mode
    for (int u = 0; u < 4; ++u) {
        level(1, notes[u]);
        EXPECT_EQ(tickSent(), expected[u]) << "update " << u + 1;
    }
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(KeyOutTest, TheRunStartRetriggersASoundingNoteAfterEndingIt) {
    clock(0);
    tick();
    clock(127);
    tick();
    sent();
    // The note moves to 64 while 60 is still sounding, so the run-start update ends 60 and then
    // plays 64 in the same update.
    level(1, 64);
    engine.timers.RunStarted = true;
    EXPECT_EQ(tickSent(), (Messages{{0x80, 60, 0}, {0x90, 64, 100}}));

    clock(0);  // a falling clock in the run-start tick ends nothing
    EXPECT_EQ(tickSent(), Messages{});
    engine.timers.RunStarted = false;
}

TEST_F(KeyOutTest, ATimedRecordingThatRanOutStartsNoNoteButStillEndsOne) {
    clock(0);
    tick();
    clock(127);
    tick();
    sent();
    // With Recording on and RunBudget at 0, the falling clock still sends note-off 60, but the
    // next rise starts nothing.
    engine.midiRecorder.Recording = true;
    engine.timers.RunBudget = 0;
    clock(0);
    EXPECT_EQ(tickSent(), (Messages{{0x80, 60, 0}}));
    clock(127);
    EXPECT_EQ(tickSent(), Messages{});
    engine.midiRecorder.Recording = false;
}

TEST_F(KeyOutTest, ChannelSlot63SendsOnPortDChannel16) {
    // Slot 63 is the last of the four ports' 16 channels: the note-on goes to port index 3 with
    // status 0x9F, and port 0 gets nothing.
    key.chooseChannel(63);
    clock(0);
    tick();
    clock(127);
    tick();
    EXPECT_EQ(sent(3), (Messages{{0x9F, 60, 100}}));
    EXPECT_EQ(sent(0), Messages{});
}

TEST_F(KeyOutTest, ChoosingAnotherChannelEndsTheSoundingNoteWhereItBegan) {
    clock(0);
    tick();
    clock(127);
    tick();
    sent();
    // Choosing slot 16 sends the note-off at once on the old slot's port 0 and sets ResetPending.
    // The next falling edge then sends note-off 60 on port 1, the port of slot 16.
    key.chooseChannel(16);
    EXPECT_EQ(sent(0), (Messages{{0x80, 60, 0}}));
    EXPECT_TRUE(engine.timers.ResetPending) << "\"Reset Modules\" is on";
    clock(0);
    tick();
    EXPECT_EQ(sent(1), (Messages{{0x80, 60, 0}})) << "the next note-off goes to the new slot";
    EXPECT_EQ(sent(0), Messages{});
}

TEST_F(KeyOutTest, ASnapshotWithAnotherChannelEndsTheSoundingNoteFirst) {
    // Snapshot 0 is stored with slot 0 and snapshot 1 with slot 5; recalling snapshot 0 and
    // clearing ResetPending leaves the instance on slot 0 before the note starts.
    engine.timers.SnapshotCount = 2;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    key.chooseChannel(5);
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    engine.timers.ResetPending = false;
    clock(0);
    tick();
    clock(127);
    tick();
    sent();

    // Recalling snapshot 1 ends note 60 on slot 0 and then moves to slot 5. Going back to snapshot
    // 0 sends nothing, since no note was started on slot 5.
    engine.timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(sent(), (Messages{{0x80, 60, 0}}));
    EXPECT_EQ(key.out.slot(), 5);
    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(sent(), Messages{}) << "nothing sounds on slot 5";
}

TEST_F(KeyOutTest, DeletingDisablingOrClearingEndsTheSoundingNote) {
    // play reconnects Clock and Note because each new instance starts unconnected, then plays note
    // 60 and discards what was sent.
    auto play = [&](MIDIKeyInstance& k) {
        k.connectInput(KeyNotes::kClock, val(0));
        k.connectInput(KeyNotes::kNote, val(1));
        clock(0);
        tick();
        clock(127);
        tick();
        sent();
    };
    play(key);
    // Four ways out: Unload, a module-map Disable, a ModuleStatus with the first field 0, and
    // ClearPatch; each one sends note-off 60.
    keys.Unload(key.mID);
    EXPECT_EQ(sent(), (Messages{{0x80, 60, 0}}));

    MIDIKeyInstance& second = create<MIDIKey>(TypeId::MIDIKey);
    play(second);
    // Disable finds the instance by the name in its record and leaves the record's On at 0; after
    // that, a falling clock sends nothing.
    ModuleMap::ApplyModuleMapAction(engine, std::vector<std::string>{keys.Recs[second.mID].Name},
                                    ModuleMap::Disable, 0);
    EXPECT_EQ(sent(), (Messages{{0x80, 60, 0}}));
    EXPECT_EQ(keys.Recs[second.mID].On, 0);
    clock(0);
    EXPECT_EQ(tickSent(), Messages{}) << "a disabled instance sends nothing";

    // The instance is enabled again before each replay, so the next removal path has a sounding
    // note to end.
    keys.SetEnabled(second.mID, true);
    play(second);
    applyModuleStatus(engine, TypeId::MIDIKey, second.mID, ModuleStatus{0, false, false});
    EXPECT_EQ(sent(), (Messages{{0x80, 60, 0}}));

    keys.SetEnabled(second.mID, true);
    play(second);
    lists.ClearPatch();
    EXPECT_EQ(sent(), (Messages{{0x80, 60, 0}}));
}

TEST_F(KeyOutTest, ANewInstanceDefaultsEverySnapshotToVelocityOnAndItsIndexsChannel) {
    // Each of snapshots 0, 77 and 127 defaults to Velocity connected at position 1 under the name
    // " On (127)", an unconnected Note, channel 0 and legato off.
    KeyRecord<4>& r = keys.Recs[0];  // used before more instances grow the array
    for (int s : {0, 77, 127}) {
        EXPECT_EQ(r.In.name(KeyNotes::kVelocity, s), " On (127)");
        EXPECT_EQ(r.In.pos(KeyNotes::kVelocity, s), 1);
        EXPECT_EQ(r.In.name(KeyNotes::kNote, s), "");
        EXPECT_EQ(r.Channel[s], 0);
        EXPECT_EQ(r.Legato[s], 0);
    }
    // Sixteen more instances bring the count to 17. Index 16's record channel wraps to 0 while
    // index 15 gets 15, and the live slot of index 15 is also 15.
    for (int i = 1; i < 17; ++i) create<MIDIKey>(TypeId::MIDIKey);
    EXPECT_EQ(keys.Recs[16].Name, "KeyOut-17");
    EXPECT_EQ(keys.Recs[16].Channel[3], 0) << "index 16: channel 1 of port A again";
    EXPECT_EQ(keys.at(15)->out.slot(), 15);
    EXPECT_EQ(keys.Recs[15].Channel[3], 15);
}

TEST_F(KeyOutTest, EachInstanceHoldsItsOwnTrackAndGivesItBackWhenRemoved) {
    // Tracks are unique per instance, and the track freed by Unload is the one the next new
    // instance receives.
    MIDIKeyInstance& second = create<MIDIKey>(TypeId::MIDIKey);
    const std::int16_t a = key.out.track();
    const std::int16_t b = second.out.track();
    EXPECT_NE(a, b);
    keys.Unload(key.mID);
    EXPECT_EQ(create<MIDIKey>(TypeId::MIDIKey).out.track(), a);
}

TEST_F(KeyOutTest, ARecordLaysOutConnectionsThenChannelThenModePerSnapshot) {
    // Four inputs per snapshot, stored as two bytes each, take 1024 bytes. The channel bytes
    // follow them, one per snapshot (128 in all), and then the legato bytes.
    EXPECT_EQ(test::recordBytes(KeyRecord<4>{}), 2324u);
    KeyRecord<4> r;
    r.Name = "K";
    r.In.pos(3, 1) = 0x0102;
    r.Channel[1] = 17;
    r.Legato[2] = 1;
    const std::vector<std::uint8_t> bytes = encodeRecord(r);
    ASSERT_EQ(bytes.size(), 2324u + 1);
    const std::size_t positions = 18 + 3 + 512 * 2;
    // Input 3 in snapshot 1 is entry 1*4+3 = 7; its low byte 0x02 comes first, at positions + 14.
    EXPECT_EQ(bytes[positions + 2 * (4 + 3)], 0x02);
    EXPECT_EQ(bytes[positions + 1024 + 1], 17);
    EXPECT_EQ(bytes[positions + 1024 + 128 + 2], 1);
}

TEST_F(KeyOutTest, AChannelOrModeFromAFileIsForcedIntoRange) {
    KeyRecord<4>& r = keys.Recs[0];
    // Out-of-range file values are forced into range: channel 200 becomes slot 63 and legato 7
    // becomes off. PatchStoreAll then writes the forced values back into the record.
    r.Channel[0] = 200;
    r.Legato[0] = 7;
    lists.PatchChangeAll();
    EXPECT_EQ(key.out.slot(), 63);
    EXPECT_FALSE(key.notes.Legato);
    lists.PatchStoreAll();
    EXPECT_EQ(r.Channel[0], 63);
    EXPECT_EQ(r.Legato[0], 0);
}

TEST_F(KeyOutTest, ASavedKeyOutReloadsWithItsConnectionsChannelAndMode) {
    // The section saved with slot 18 and legato on is cleared, loaded into a one-snapshot patch,
    // relinked and recalled. The constant velocity source then shows up in the sorted names as "~
    // 100".
    key.setLegato(true);
    key.chooseChannel(18);
    lists.PatchStoreAll();
    ASSERT_EQ(keys.CountForSave(), 1);
    const std::vector<std::uint8_t> section = test::sectionBytes(keys, 1);

    lists.ClearPatch();
    engine.timers.SnapshotCount = 1;
    test::loadSection(keys, section, 1);
    lists.RelinkAll();  // as the reader does: the list lost the value sources
    lists.PatchChangeAll();
    MIDIKeyInstance& loaded = *keys.at(0);
    EXPECT_EQ(loaded.out.slot(), 18);
    EXPECT_TRUE(loaded.notes.Legato);
    EXPECT_EQ(lists.SortedNames[loaded.In[KeyNotes::kVelocity].pos], "~ 100");
}

}  // namespace
}  // namespace veltmark
