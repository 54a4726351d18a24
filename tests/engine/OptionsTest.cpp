// What the Options window's boxes do to the engine: option words, the values that follow them, locks,
// typed numbers and erasing the snapshots.
#include <gtest/gtest.h>

#include "engine/Options.h"
#include "engine/Snapshots.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using namespace SysFlag;

// The fixture joins a gtest fixture with test::ManualEngine, which supplies the engine every test
// uses. t is a reference to that engine's timers so the expectations stay short.
struct OptionsTest : ::testing::Test, test::ManualEngine {
    Timers& t = engine.timers;

    // load passes no saved settings object, so no port choice is restored.
    // SavedPortsAreChosenAgainAtLoad passes a settings map instead.
    void load(const StoredOptions& stored) { Options::Form_Load(engine, stored, nullptr); }
};

// A default-constructed StoredOptions stands for a first start. GridSnapOn is cleared first, so
// the test shows that Form_Load sets it rather than finding it already true. Each of the four port
// words comes out as 0x14, and no port holds a device because no saved settings are given.
TEST_F(OptionsTest, AFirstStartTicksTheDefaultBoxesAndStartsTheClock) {
    engine.xtras.GridSnapOn = false;
    load(StoredOptions{});
    EXPECT_EQ(t.SysFlags, 0x11418);
    EXPECT_TRUE(engine.xtras.GridSnapOn);
    EXPECT_EQ(engine.midiIn.TriggerMask(), 0x01);
    for (std::int32_t flags : engine.midiOut.MIDIFlags) EXPECT_EQ(flags, 0x14);
    EXPECT_EQ(t.RanSeed, 100);
    EXPECT_EQ(t.WholeDelay, 0);
    EXPECT_EQ(t.Tempo, 120);
    EXPECT_TRUE(t.ClockRunning);
    for (int p = 0; p < kMidiPorts; ++p) EXPECT_FALSE(engine.midiOut.devices.holdsDevice(p));
    // Stored reads the options back in their saved form, so the loaded flag word must come back
    // unchanged.
    EXPECT_EQ(Options::Stored(engine).SysFlags, 0x11418);
}

// Out-of-range values are clamped to the nearest bound, not rejected: 200 becomes 63 and 5000
// becomes 1000, while -4 and -1 both become 0. The same object is loaded twice, so the second load
// must overwrite what the first one set.
TEST_F(OptionsTest, StoredValuesOutOfRangeAreBroughtIntoRangeBeforeUse) {
    StoredOptions stored;
    stored.RunPrgChgChan = 200;
    stored.Latency = 5000;
    load(stored);
    EXPECT_EQ(engine.midiIn.RunPrgChgChan, 63);
    EXPECT_EQ(t.Latency, 1000);
    stored.RunPrgChgChan = -4;
    stored.Latency = -1;
    load(stored);
    EXPECT_EQ(engine.midiIn.RunPrgChgChan, 0);
    EXPECT_EQ(t.Latency, 0);
}

// The loopback backend offers one device, Synth, and the saved key MidiOutPort2 names it. Port 2
// must therefore both hold the device and be open, while port 0, absent from the map, stays
// without a device.
TEST_F(OptionsTest, SavedPortsAreChosenAgainAtLoad) {
    auto backend = std::make_unique<LoopbackMidiBackend>();
    backend->addDevice("Synth");
    engine.setMidiBackend(std::move(backend));
    test::MapSettings saved;
    saved.values["MidiOutPort2"] = "Synth";
    Options::Form_Load(engine, StoredOptions{}, &saved);
    EXPECT_TRUE(engine.midiOut.devices.holdsDevice(2));
    EXPECT_TRUE(engine.midiOut.isOpen(2));
    EXPECT_FALSE(engine.midiOut.devices.holdsDevice(0));
}

// The stored word ticks TrigCtrl, TrigNrpnLsb and TrigNrpnMsb together. After load only
// TrigNrpnMsb is left of the three, next to 0x01 and TrigNoteOn, and the input trigger mask
// follows as 0x41.
TEST_F(OptionsTest, OfTheControlChangeTriggersStoredTogetherTheLastBoxWins) {
    StoredOptions stored;
    stored.SysFlags = 0x01 | TrigNoteOn | TrigCtrl | TrigNrpnLsb | TrigNrpnMsb;
    load(stored);
    EXPECT_EQ(t.SysFlags, 0x01 | TrigNoteOn | TrigNrpnMsb);
    EXPECT_EQ(engine.midiIn.TriggerMask(), 0x41);
}

TEST_F(OptionsTest, ABoxChangesItsBitAloneExceptTheExclusiveTriggers) {
    // Bits without a box (0x1, 0x40, 0x800000) are kept by every click.
    constexpr std::int32_t kNoBox = 0x1 | 0x40 | 0x800000;
    // TrigCtrl, TrigNrpnLsb and TrigNrpnMsb exclude one another: ticking one clears the other two,
    // so in the third case TrigCtrl drops when TrigNrpnLsb is ticked. TrigPoly stays outside that
    // group, so ticking it keeps TrigCtrl, and unticking TrigNrpnMsb leaves TrigPoly in place.
    const struct {
        std::int32_t before;
        std::int32_t bit;
        bool on;
        std::int32_t after;
    } cases[] = {
        {kNoBox, PlayResets, true, kNoBox | PlayResets},
        {kNoBox | PolyFCP2, PolyFCP2, false, kNoBox},
        {kNoBox | TrigNoteOn | TrigCtrl, TrigNrpnLsb, true, kNoBox | TrigNoteOn | TrigNrpnLsb},
        {kNoBox | TrigNrpnLsb, TrigCtrl, true, kNoBox | TrigCtrl},
        {kNoBox | TrigNrpnMsb | TrigPoly, TrigNrpnMsb, false, kNoBox | TrigPoly},
        {kNoBox | TrigCtrl, TrigPoly, true, kNoBox | TrigCtrl | TrigPoly},
    };
    for (const auto& c : cases) {
        t.SysFlags = c.before;
        Options::SetSysFlag(engine, c.bit, c.on);
        // The streamed values are printed in hex so that a failing case can be matched to its row.
        EXPECT_EQ(t.SysFlags, c.after) << std::hex << c.before << " " << c.bit;
    }
}

// SysFlags is written directly, with no call, and TriggerMask already reads 0x09, so the mask
// follows the flag word. One click then moves it to 0x21.
TEST_F(OptionsTest, TickingNrpnLsbMovesTheControlTriggerToTheDataEntryLsb) {
    t.SysFlags = TrigNoteOn | TrigCtrl;
    EXPECT_EQ(engine.midiIn.TriggerMask(), 0x09);
    Options::SetSysFlag(engine, TrigNrpnLsb, true);
    EXPECT_EQ(engine.midiIn.TriggerMask(), 0x21);
}

// The AutoAlign box writes through to engine.xtras.GridSnapOn in both directions.
TEST_F(OptionsTest, AutoAlignSwitchesPanelSnapping) {
    Options::SetSysFlag(engine, AutoAlign, false);
    EXPECT_FALSE(engine.xtras.GridSnapOn);
    Options::SetSysFlag(engine, AutoAlign, true);
    EXPECT_TRUE(engine.xtras.GridSnapOn);
}

// ApplyTempoLimit returns the ceiling for the current ExpandedTempo state: 1000 while it is on and
// 254 while it is off. Turning it off clamps a tempo of 300 down to 254 and recomputes TickMs for
// the started clock straight away. Turning it back on raises only the ceiling, and the tempo stays
// at 254.
TEST_F(OptionsTest, LeavingExpandedTempoBringsAFastTempoDownTo254) {
    t.SysFlags = ExpandedTempo;
    t.Tempo = 300;
    engine.clock.StartTimers();
    EXPECT_EQ(Options::ApplyTempoLimit(engine), 1000);
    EXPECT_EQ(t.Tempo, 300);

    Options::SetSysFlag(engine, ExpandedTempo, false);
    EXPECT_EQ(t.Tempo, 254);
    EXPECT_EQ(t.TickMs, 10);  // the clock follows at once
    EXPECT_EQ(Options::ApplyTempoLimit(engine), 254);

    Options::SetSysFlag(engine, ExpandedTempo, true);
    EXPECT_EQ(Options::ApplyTempoLimit(engine), 1000);
    EXPECT_EQ(t.Tempo, 254);
}

// Port 1 gets ActiveSensing on and AllNotesOff off, so its word goes from 0x14 to 0x11. Port index
// 7 lies outside the four-entry array, so that call leaves every word as it was.
TEST_F(OptionsTest, PortBoxesSetTheirPortsWordOnly) {
    Options::SetMIDIFlag(engine, 1, MIDIFlag::ActiveSensing, true);
    Options::SetMIDIFlag(engine, 1, MIDIFlag::AllNotesOff, false);
    Options::SetMIDIFlag(engine, 7, MIDIFlag::AllKeysOff, true);  // no such port
    EXPECT_EQ(engine.midiOut.MIDIFlags, (std::array<std::int32_t, 4>{0x14, 0x11, 0x14, 0x14}));
}

// Ticking LockPageHide holds exactly the locks that are on at that moment. PageHide, on at that
// point, becomes disabled and refuses to be unticked. LockModules, off at that point, stays
// enabled even after it is ticked later. Unticking LockPageHide releases the hold.
TEST_F(OptionsTest, LockPageHideHoldsOnlyTheLocksThatAreOnWhenItIsTicked) {
    using Options::LockEnabled;
    using Options::Locked;
    using Options::SetLock;
    SetLock(engine, LockBox::PageHide, true);
    SetLock(engine, LockBox::LockPageHide, true);
    EXPECT_FALSE(LockEnabled(engine, LockBox::PageHide));
    EXPECT_TRUE(LockEnabled(engine, LockBox::LockModules));

    SetLock(engine, LockBox::PageHide, false);  // held: refused
    EXPECT_TRUE(Locked(engine, LockBox::PageHide));
    SetLock(engine, LockBox::LockModules, true);  // ticked later: still free until Lock Page Hide is clicked
    EXPECT_TRUE(engine.xtras.LockModules);
    EXPECT_TRUE(LockEnabled(engine, LockBox::LockModules));

    SetLock(engine, LockBox::LockPageHide, false);
    EXPECT_TRUE(LockEnabled(engine, LockBox::PageHide));
    SetLock(engine, LockBox::LockModules, false);
    EXPECT_FALSE(engine.xtras.LockModules);
}

// ApplyPatchLocks rebuilds the enabled state of the three boxes from the four values a module-file
// read leaves in settings.locks. Each case first clears PageHideEnabled, so a stale value from the
// patch before cannot decide the result.
TEST_F(OptionsTest, APatchLockedByAnotherAuthorKeepsItsLocks) {
    const struct {
        PageLocks read;  // as the module-file reader leaves them
        bool pageHideEnabled, lockModulesEnabled, lockPageHideEnabled;
    } cases[] = {
        {{true, true, true, false}, false, false, false},   // another author's locked patch
        {{true, false, true, false}, false, true, false},   // only the locks that are on are held
        {{true, true, true, true}, true, true, true},       // the author's own patch
        {{true, true, false, true}, true, true, true},      // no Lock Page Hide
    };
    for (const auto& c : cases) {
        engine.settings.locks = c.read;
        engine.settings.locks.PageHideEnabled = false;  // left over from the patch before
        Options::ApplyPatchLocks(engine);
        // LockModules always follows the value read from the file, whichever boxes end up enabled.
        EXPECT_EQ(engine.xtras.LockModules, c.read.LockModules);
        EXPECT_EQ(Options::LockEnabled(engine, LockBox::PageHide), c.pageHideEnabled);
        EXPECT_EQ(Options::LockEnabled(engine, LockBox::LockModules), c.lockModulesEnabled);
        EXPECT_EQ(Options::LockEnabled(engine, LockBox::LockPageHide), c.lockPageHideEnabled);
    }
    // ClearPageLocks turns LockModules off and leaves LockPageHide unticked and enabled.
    Options::ClearPageLocks(engine);
    EXPECT_FALSE(engine.xtras.LockModules);
    EXPECT_FALSE(Options::Locked(engine, LockBox::LockPageHide));
    EXPECT_TRUE(Options::LockEnabled(engine, LockBox::LockPageHide));
}

// Both boxes parse text the same way. Optional sign, surrounding blanks, decimals and exponents
// are accepted. Halves round to the even neighbour (2.5 gives 2, 3.5 gives 4), and 9e9 saturates
// at 32767. Trailing letters, empty text, a lone or doubled sign, a comma decimal, inf and hex are
// all refused.
TEST_F(OptionsTest, TypedSeedsAndDelaysAreTakenOnlyWhenTheyReadAsNumbers) {
    const struct {
        const char* text;
        std::int16_t value;
    } cases[] = {
        {"2.5", 2}, {"3.5", 4}, {" 7 ", 7}, {"-12", -12}, {"+9", 9}, {"1e3", 1000}, {"9e9", 32767},
        {"12a", 55}, {"", 55}, {"-", 55}, {"+-3", 55}, {"1,5", 55}, {"inf", 55}, {"0x10", 55},
    };
    for (const auto& c : cases) {
        // Both fields are reset to 55 before each case, so an expected 55 shows that the text was
        // refused.
        t.RanSeed = 55;
        t.WholeDelay = 55;
        Options::SetRanSeedText(engine, c.text);
        Options::SetWholeDelayText(engine, c.text);
        EXPECT_EQ(t.RanSeed, c.value) << c.text;
        EXPECT_EQ(t.WholeDelay, c.value) << c.text;
    }
}

// A latency that parses and differs from the current 20 is clamped (5000 gives 1000) and sets
// MidiOutRestart. It sets ResetPending only when SysFlags holds ResetModules. Text equal to the
// current value, or text that is not a number, changes nothing even with ResetModules on.
TEST_F(OptionsTest, ANewLatencyReopensThePortsAndResetsModulesWhenAsked) {
    const struct {
        const char* text;
        std::int32_t sysFlags;
        std::int32_t latency;
        bool restart, reset;
    } cases[] = {
        {"30", ResetModules, 30, true, true},
        {"30", 0, 30, true, false},
        {"5000", 0, 1000, true, false},
        {"20", ResetModules, 20, false, false},  // unchanged
        {"soon", ResetModules, 20, false, false},
    };
    for (const auto& c : cases) {
        t.Latency = 20;
        t.SysFlags = c.sysFlags;
        t.ResetPending = false;
        engine.midiOut.MidiOutRestart = false;
        Options::SetLatencyText(engine, c.text);
        EXPECT_EQ(t.Latency, c.latency) << c.text;
        EXPECT_EQ(engine.midiOut.MidiOutRestart, c.restart) << c.text;
        EXPECT_EQ(t.ResetPending, c.reset) << c.text;
    }
}

// The return value says whether the text was taken. Index 0 writes AbsClockA and index 1 writes
// AbsClockB. 250.5 becomes 250 and 99999 is capped at 32767. The refused text "fast" leaves
// AbsClockA at 250.
TEST_F(OptionsTest, AbsoluteClockBoxesTakeNumbersInRange) {
    EXPECT_TRUE(Options::SetAbsClockText(engine, 0, "250.5"));
    EXPECT_TRUE(Options::SetAbsClockText(engine, 1, "99999"));
    EXPECT_FALSE(Options::SetAbsClockText(engine, 0, "fast"));
    EXPECT_EQ(t.AbsClockA, 250);
    EXPECT_EQ(t.AbsClockB, 32767);
}

// The setup builds snapshot 0 through doPatchAuto, stores two named snapshots, sets a live level
// of 90 that is stored nowhere, and writes a three-step play list. Erasing leaves only snapshot 0,
// holding the live panels: recalling it after setting the level to 5 brings 90 back. The play list
// steps and entries go to 0, SongMeasures entries read 7, and the patch is marked modified.
TEST(EraseSnapshots, LeavesSnapshotZeroWithTheLivePanelsAndAnEmptyPlayList) {
    Engine engine;
    auto& value = test::install<test::LevelType>(engine, TypeId::Value);
    value.Create();
    Timers& t = engine.timers;
    Snapshots::doPatchAuto(engine);
    value.at(0)->level = 40;
    Snapshots::StoreNewSnapshot(engine, "Verse");
    value.at(0)->level = 70;
    Snapshots::StoreNewSnapshot(engine, "Chorus");
    value.at(0)->level = 90;  // live, stored nowhere
    PlayList& list = engine.settings.playList;
    list.SongSteps = 3;
    list.SongSnapshot[1] = 2;
    // The modified mark is cleared here so that the last check can show that erasing sets it.
    engine.utilities.SetModified(false);

    Options::EraseSnapshots(engine);
    EXPECT_EQ(t.SnapshotCount, 1);
    EXPECT_EQ(t.CurrentSnapshot, 0);
    EXPECT_EQ(t.SnapshotNames[0].substr(0, 12), "000 AutoSave");
    EXPECT_TRUE(t.SnapshotNames[1].empty());
    EXPECT_EQ(value.at(0)->level, 90);
    value.at(0)->level = 5;
    Snapshots::SetNewPatch(engine);
    EXPECT_EQ(value.at(0)->level, 90);
    EXPECT_EQ(list.SongSteps, 0);
    EXPECT_EQ(list.SongSnapshot[1], 0);
    EXPECT_EQ(list.SongMeasures[999], 7);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
}

}  // namespace
}  // namespace veltmark
