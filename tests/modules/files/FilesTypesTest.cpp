/*
 * Exercises the MIDI file player, its slaves, the Chain module and the MIDI controller and
 * poly-pressure inputs, each created in a hand-ticked engine. The player plays a translation of
 * entry values and times and publishes its position, wrap flag and reset value in the engine's
 * MidiFileSync state at slot 0. Slaves created alongside follow the player's timing, holding or
 * cutting their own entries at its wrap. The run helper ticks and records an output once per
 * update, so each expected list holds one value per update. The translation record's binary form
 * is checked by writing it with RecordWriter and reading it back with RecordReader.
 */
#include <gtest/gtest.h>

#include "modules/files/FilesFixture.h"
#include "platform/ByteArrays.h"
#include "platform/RecordCodec.h"

namespace veltmark::test {
namespace {

struct MidiFilePlayer : FilesFixture {
    MIDIFileInstance& player = make<MIDIFile>(TypeId::MIDIFile);
    // Engine-wide state the player writes; the tests read index 0 of its arrays.
    MidiFileSync& sync = engine.state<MidiFileSync>();

    // Ticks before each read, so the list holds one output per update.
    std::vector<int> run(ModuleInstance& m, int updates) {
        std::vector<int> out;
        for (int i = 0; i < updates; ++i) {
            tick();
            out.push_back(m.output());
        }
        return out;
    }
};

TEST_F(MidiFilePlayer, ANewPlayerPutsOutZeroAndEntriesSharingATimeComeOutOneByOne) {
    // With no translation loaded, the player puts out 0.
    EXPECT_EQ(run(player, 2), (std::vector<int>{0, 0}));
    ASSERT_TRUE(player.loadTranslation(translation("three.mfx", {10, 20, 30, 40}, {2, 2, 2, 4})));
    // Three entries share time 2, yet only one comes out per update; the entry at time 4 follows
    // on the sixth update.
    EXPECT_EQ(run(player, 6), (std::vector<int>{0, 0, 10, 20, 30, 40}));
}

TEST_F(MidiFilePlayer, TempoInputScalesTimeButAZeroFromTheStartKeepsRateOne) {
    set(player, MIDIFileInstance::kTempo, 0);
    run(player, 3);
    // A tempo input of 0 held from the start leaves the rate at 1.
    EXPECT_FLOAT_EQ(player.rate(), 1.0f);
    set(player, MIDIFileInstance::kTempo, 96);
    tick();
    // An input of 96 gives rate 2; once the input has been non-zero, going back to 0 gives 0.25
    // instead of 1.
    EXPECT_FLOAT_EQ(player.rate(), 2.0f);
    set(player, MIDIFileInstance::kTempo, 0);
    tick();
    EXPECT_FLOAT_EQ(player.rate(), 0.25f);
}

TEST_F(MidiFilePlayer, LoopsOrHoldsAtTheEndAndHoldsOrResetsOnItsResetInput) {
    ASSERT_TRUE(player.loadTranslation(translation("loop.mfx", {1, 2}, {0, 2})));
    // Without looping, the player stops at the end and keeps the last entry, with position 2 and
    // Slider 100.
    EXPECT_EQ(run(player, 5), (std::vector<int>{1, 1, 2, 2, 2}));
    EXPECT_FLOAT_EQ(sync.SyncPosition[0], 2.0f);
    EXPECT_EQ(player.Slider, 100);

    player.LoopOn = true;
    set(player, MIDIFileInstance::kReset, 127);
    // A reset of 127 puts out the first entry again.
    EXPECT_EQ(run(player, 1), std::vector<int>{1});
    set(player, MIDIFileInstance::kReset, 0);
    // With LoopOn, the entries 1 and 2 repeat: after time 2 the player wraps back to the first
    // entry.
    EXPECT_EQ(run(player, 4), (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(sync.SyncWrapped[0], 0);
    set(player, MIDIFileInstance::kReset, 5);  // held: nothing moves, the position reads 0
    EXPECT_EQ(run(player, 3), (std::vector<int>{1, 1, 1}));
    // A held reset of 5 keeps the output and position still at the start and is mirrored in
    // SyncReset.
    EXPECT_EQ(sync.SyncPosition[0], 0.0f);
    EXPECT_EQ(sync.SyncReset[0], 5);
}

TEST_F(MidiFilePlayer, ResetSetsTheFilesTempoOncePerGlobalReset) {
    ASSERT_TRUE(player.loadTranslation(translation("tempo.mfx", {1}, {0}, 90)));
    player.TempoOn = true;
    const int before = timers.Tempo;
    set(player, MIDIFileInstance::kReset, 127);
    run(player, 2);
    // A reset input alone does not change the global tempo.
    EXPECT_EQ(timers.Tempo, before) << "no global reset came first";

    set(player, MIDIFileInstance::kReset, 0);
    // One update with a global reset pending arms the tempo change; the next reset input then
    // applies the file's tempo of 90.
    timers.ResetPending = true;
    tick();
    timers.ResetPending = false;
    set(player, MIDIFileInstance::kReset, 127);
    tick();
    EXPECT_EQ(timers.Tempo, 90);
    engine.clock.SetTempo(before);
    run(player, 2);
    // Later resets without a new global reset leave the restored tempo alone.
    EXPECT_EQ(timers.Tempo, before) << "one change per global reset";
}

TEST_F(MidiFilePlayer, ALoadWhilePlayingRestartsAtZeroAndAFailedOneKeepsTheOld) {
    ASSERT_TRUE(player.loadTranslation(translation("a.mfx", {7, 8}, {0, 100})));
    run(player, 10);
    ASSERT_TRUE(player.loadTranslation(translation("b.mfx", {50, 51}, {3, 4})));
    // Loading while playing restarts the play time at 0. The old output 7 stays until the new
    // first entry's time 3 is reached on the fourth update.
    EXPECT_EQ(player.playTime(), 0.0f);
    EXPECT_EQ(run(player, 4), (std::vector<int>{7, 7, 7, 50}));

    const std::string damaged = folder.file("damaged.mfx");
    std::vector<std::uint8_t> bytes = translationBytes(MidiTranslation{.KindTag = "Vol", .EntryValues = {1, 2}, .EntryTimes = {0, 1}});
    // Dropping the last byte makes the file too short to parse.
    bytes.pop_back();
    ASSERT_TRUE(DxWriteArray(damaged, bytes));
    EXPECT_FALSE(player.loadTranslation(damaged));
    EXPECT_EQ(seen.messages.back(), "Can't load: " + damaged);
    // The failed load reports the path and keeps the record from b.mfx, whose title is the name
    // without extension, padded with spaces.
    EXPECT_EQ(player.rec().EntryValues, (std::vector<std::uint8_t>{50, 51}));
    EXPECT_EQ(player.rec().KindTag, "Key");
    EXPECT_EQ(player.rec().FileTitle, "b                   ");
}

TEST_F(MidiFilePlayer, TheTranslationSavesAndReloadsByteForByte) {
    ASSERT_TRUE(player.loadTranslation(translation("song.mfx", {3, 4, 5}, {0, 1.5f, 9})));
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    // Writes the record and reads it into a fresh one; every translation field must survive
    // unchanged.
    player.rec().visit(out);
    MIDIFileRecord back;
    RecordReader in(bytes);
    back.visit(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(back.EntryValues, player.rec().EntryValues);
    EXPECT_EQ(back.EntryTimes, player.rec().EntryTimes);
    EXPECT_EQ(back.KindTag, "Key");
    EXPECT_EQ(back.FileTitle, player.rec().FileTitle);
}

// A record that never had a translation still fills its title and tag slots, with blanks.
TEST(TranslationRecord, ABlankRecordTakesTheFixedSlotsAndReadsBackAsNoTranslation) {
    TranslationFields blank;
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    blank.visitTranslation(out);
    const std::size_t arrays = 2 * kGrowableDescriptorBytes;
    // Even a blank record takes two leading bytes, two growable array descriptors, the full title
    // and tag lengths and 64 more bytes.
    ASSERT_EQ(bytes.size(), 2 + arrays + TranslationFields::kTitleLength + MidiTranslation::kTagLength + 64);
    // The 23 bytes right after the descriptors are written as spaces.
    EXPECT_EQ(std::string(bytes.begin() + 2 + arrays, bytes.begin() + 2 + arrays + 23), std::string(23, ' '));
    TranslationFields back;
    RecordReader in(bytes);
    back.visitTranslation(in);
    ASSERT_TRUE(in.ok());
    // Read back, the record has no translation, settles at 0 and holds a single zero entry.
    EXPECT_FALSE(back.hasTranslation());
    EXPECT_EQ(back.settle(), 0);
    EXPECT_EQ(back.EntryValues, std::vector<std::uint8_t>{0});
}

struct MidiFileSlaves : MidiFilePlayer {
    MIDIFileSlaveInstance& slave = make<MIDIFileSlave>(TypeId::MIDIFileSlave);
};

TEST_F(MidiFileSlaves, AShorterSlaveHoldsUntilTheMasterWrapsAndALongerOneIsCut) {
    player.LoopOn = true;
    // The looping master has entries at times 0, 2 and 4.
    ASSERT_TRUE(player.loadTranslation(translation("m.mfx", {1, 2, 3}, {0, 2, 4})));
    ASSERT_TRUE(slave.loadTranslation(translation("short.mfx", {11, 12}, {0, 1})));
    MIDIFileSlaveInstance& longer = make<MIDIFileSlave>(TypeId::MIDIFileSlave);
    // The entries at 4 and 6 never reach the output before the master's wrap cuts this slave back.
    ASSERT_TRUE(longer.loadTranslation(translation("long.mfx", {21, 22, 23, 24}, {0, 3, 4, 6})));
    std::vector<int> shorter;
    std::vector<int> longOut;
    for (int i = 0; i < 8; ++i) {
        tick();
        shorter.push_back(slave.output());
        longOut.push_back(longer.output());
    }
    // The master wraps on the fifth update and puts out its first entry again on the sixth.
    EXPECT_EQ(shorter, (std::vector<int>{11, 12, 12, 12, 12, 11, 12, 12}));
    // The longer slave is cut at the wrap, going back to 21 without ever playing 23 or 24.
    EXPECT_EQ(longOut, (std::vector<int>{21, 21, 21, 22, 22, 21, 21, 22}));
}

TEST_F(MidiFileSlaves, AOneEntryLoopingMasterKeepsReportingItsWrap) {
    player.LoopOn = true;
    ASSERT_TRUE(slave.loadTranslation(translation("s.mfx", {5, 6}, {0, 0})));
    // A looping master with one entry keeps SyncWrapped at 1, and the slave puts out 0.
    run(slave, 4);
    EXPECT_EQ(sync.SyncWrapped[0], 1);
    EXPECT_EQ(slave.output(), 0);
}

TEST_F(FilesFixture, ASlaveWithoutAnyMasterPlaysItsEntriesAtTimeZeroOnly) {
    MIDIFileSlaveInstance& slave = make<MIDIFileSlave>(TypeId::MIDIFileSlave);
    // The slave counts one master even though this test creates no MIDIFile module.
    EXPECT_EQ(slave.masterCount(), 1);
    ASSERT_TRUE(slave.loadTranslation(translation("zero.mfx", {5, 6, 7}, {0, 0, 1})));
    std::vector<int> out;
    for (int i = 0; i < 5; ++i) {
        tick();
        out.push_back(slave.output());
    }
    // With no master the two time-0 entries come out one per update; the entry at time 1 never
    // plays and 6 is held.
    EXPECT_EQ(out, (std::vector<int>{5, 6, 6, 6, 6}));
}

struct ChainFixture : FilesFixture {
    ChainInstance& chain = make<Chain>(TypeId::Chain);

    // Sets Safety, then drives Strobe low and then high over two updates to make one rising
    // strobe.
    void strobe(int safety) {
        set(chain, ChainInstance::kSafety, safety);
        set(chain, ChainInstance::kStrobe, 0);
        tick();
        set(chain, ChainInstance::kStrobe, 127);
        tick();
    }
};

TEST_F(ChainFixture, AStrobeAsksForTheChosenFileOnlyWhenSafeAndTriggersAreOn) {
    const std::string next = folder.file("next.vmp");
    chain.chooseFile(&next);
    // Safety 0 blocks the request, and TriggersOff blocks it even when Safety is on.
    strobe(0);
    timers.TriggersOff = true;
    strobe(127);
    EXPECT_TRUE(seen.chains.empty());
    set(chain, ChainInstance::kSafety, 127);
    tick();  // the strobe was spent: it must fall to 0 first
    EXPECT_TRUE(seen.chains.empty());
    timers.TriggersOff = false;
    strobe(127);
    // Only a fresh rise, with Safety on and triggers enabled, sends the chosen path, and it sends
    // it once.
    EXPECT_EQ(seen.chains, std::vector<std::string>{next});
}

TEST_F(ChainFixture, TheExitEntryEndsTheProgramAndOnlyItsExactSpelling) {
    // The default entry is the exit entry.
    EXPECT_EQ(chain.rec().FileName, "Exit Veltmark");
    strobe(127);
    const std::string cased = "exit veltmark";
    chain.chooseFile(&cased);
    strobe(127);
    chain.chooseFile(nullptr);
    EXPECT_EQ(chain.rec().FileTitle, "Exit Veltmark");
    strobe(127);
    // The exact exit entry is reported as an empty name each time. The lowercase spelling is
    // passed on as an ordinary file name, and choosing nullptr brings back the exit entry.
    EXPECT_EQ(seen.chains, (std::vector<std::string>{"", "exit veltmark", ""}));
}

TEST_F(FilesFixture, CtrlInReadsTheControllerItsInputNamesOnItsSlotOnly) {
    MIDICInInstance& heard = make<MIDICIn>(TypeId::MIDICIn);
    MIDICInInstance& other = make<MIDICIn>(TypeId::MIDICIn);
    // Input 0 names controller 7, and each module reads only the slot chosen by its channel.
    heard.chooseChannel(18);
    set(heard, 0, 7);
    other.chooseChannel(17);
    set(other, 0, 7);
    // The controller table is indexed by controller * kChannelSlots + slot, so this sets
    // controller 7 on slot 18 only.
    engine.midiIn.MidiInCC[7 * kChannelSlots + 18] = 99;
    tick();
    EXPECT_EQ(heard.output(), 99);
    EXPECT_EQ(other.output(), 0);
}

TEST_F(FilesFixture, PolyInFollowsItsInputWithoutNewMidi) {
    MIDIPInInstance& poly = make<MIDIPIn>(TypeId::MIDIPIn);
    // Poly pressure is indexed by note * kChannelSlots; slot 0 is set for notes 60 and 61.
    engine.midiIn.MidiInPolyPressure[60 * kChannelSlots] = 40;
    engine.midiIn.MidiInPolyPressure[61 * kChannelSlots] = 41;
    set(poly, 0, 60);
    tick();
    EXPECT_EQ(poly.output(), 40);
    set(poly, 0, 61);
    tick();
    // Changing the input alone moves the output to the other note's stored value.
    EXPECT_EQ(poly.output(), 41);
}

TEST_F(FilesFixture, AChannelChangeRestartsTheOutputsAndResetsWithResetModules) {
    MIDICInInstance& in = make<MIDICIn>(TypeId::MIDICIn);
    engine.midiOut.MidiOutRestart = false;
    timers.SysFlags |= SysFlag::ResetModules;
    in.chooseChannel(3);
    // A channel change restarts MIDI output and, because ResetModules is set, also asks for a
    // global reset.
    EXPECT_TRUE(engine.midiOut.MidiOutRestart);
    EXPECT_TRUE(timers.ResetPending);
}

}  // namespace
}  // namespace veltmark::test
