/*
 * Checks the four MIDI value inputs: Ctrl Change, Poly Press, Prog Change and Pitch Bend In. Each
 * one listens to a channel slot (port times 16 plus channel), and Ctrl Change and Poly Press also
 * listen to a number. Incoming messages are stored in engine tables such as MidiInCC. An instance
 * copies its entry into its output on the next tick, or at once during play when the matching
 * trigger bit is set. The tests also cover parsing of typed numbers, defaults before recall,
 * snapshot values forced into range, switching an input off, and save and reload.
 */
#include <optional>

#include "modules/midi/MIDICCIn.h"
#include "modules/midi/MIDIPBIn.h"
#include "modules/midi/MIDIPCIn.h"
#include "modules/midi/MIDIPPIn.h"
#include "support/MidiInputFixture.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

using test::Bytes;

constexpr int kPortB = 1;
// Slot 18 is port index 1 times 16 plus channel index 2.
constexpr int kSlot3B = 16 + 2;  // port B, channel 3

struct MidiValueInTest : test::MidiInputFixture {
    MIDICCIn& ccIns = type<MIDICCIn>(TypeId::MIDICCIn);

    // A new instance listening to the slot and, where the type has one, the number.
    template <class Type>
    auto& listen(TypeId id, int slot, const char* number = nullptr) {
        auto& inst = create<Type>(id);
        inst.chooseChannel(slot);
        // Only types that have typeNumber take a number; Prog Change and Pitch Bend In are set up
        // from the slot alone.
        if constexpr (requires { inst.typeNumber(""); }) {
            if (number) inst.typeNumber(number);
        }
        return inst;
    }
};

TEST_F(MidiValueInTest, ACtrlChangeInOn3BNumber7PutsOutController7OfPortBChannel3) {
    MIDICCInInstance& cc = listen<MIDICCIn>(TypeId::MIDICCIn, kSlot3B, "7");
    EXPECT_EQ(channelCaption(cc.channelSlot()), "3 B");
    play(kPortB, {{0xB2, 7, 100}});
    // The CC table is indexed by number times kChannelSlots plus slot, here 7*kChannelSlots + 18.
    EXPECT_EQ(engine.midiIn.MidiInCC[7 * kChannelSlots + kSlot3B], 100);
    EXPECT_EQ(cc.output(), 0) << "without \"MIDI Ctrl Trigs\" the value waits for the tick";
    tick();
    EXPECT_EQ(cc.output(), 100);

    // With trigger bit 0x8 set, play updates the output straight away; two messages in one batch
    // leave only the later value, 21.
    triggers(0x8);
    play(kPortB, {{0xB2, 7, 20}, {0xB2, 7, 21}});
    EXPECT_EQ(cc.output(), 21) << "at once, and only the last of a batch";
}

// Each type copies its own table's entry for its slot (and number), and nothing else moves it.
TEST_F(MidiValueInTest, EachTypeFollowsOnlyItsOwnMessagesOnItsSlot) {
    constexpr int slot = 5;
    ModuleInstance* ins[] = {&listen<MIDICCIn>(TypeId::MIDICCIn, slot, "61"),
                             &listen<MIDIPPIn>(TypeId::MIDIPPIn, slot, "61"),
                             &listen<MIDIPCIn>(TypeId::MIDIPCIn, slot), &listen<MIDIPBIn>(TypeId::MIDIPBIn, slot)};
    struct Step {
        Bytes message;
        std::array<int, 4> outputs;  // Ctrl Change In, Poly Press In, Prog Change In, Pitch Bend In
    };
    // Traced: Pitch Bend In starts at 64 and keeps only the second data byte (80). Note-on,
    // note-off and channel pressure move nothing. So do CC 62, poly number 60, channel 6 and a
    // program change on channel 5. CC 61 at 0 brings Ctrl Change In back to 0.
    const Step steps[] = {
        {{0xB5, 61, 11}, {11, 0, 0, 64}},
        {{0xA5, 61, 22}, {11, 22, 0, 64}},
        {{0xC5, 33}, {11, 22, 33, 64}},
        {{0xE5, 0x7F, 80}, {11, 22, 33, 80}},
        {{0xE5, 0x00, 80}, {11, 22, 33, 80}},  // the lower seven bits of a bend are not kept
        {{0x95, 61, 99}, {11, 22, 33, 80}},
        {{0x85, 61, 0}, {11, 22, 33, 80}},
        {{0xD5, 44}, {11, 22, 33, 80}},
        {{0xB5, 62, 1}, {11, 22, 33, 80}},
        {{0xA5, 60, 1}, {11, 22, 33, 80}},
        {{0xB6, 61, 1}, {11, 22, 33, 80}},
        {{0xC4, 1}, {11, 22, 33, 80}},
        {{0xB5, 61, 0}, {0, 22, 33, 80}},
    };
    for (const Step& step : steps) {
        play(0, {step.message});
        tick();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(ins[k]->output(), step.outputs[k]) << ins[k]->info().caption << " after " << int(step.message[0]);
    }
}

TEST_F(MidiValueInTest, PitchBendInPutsOutTheCentreAtItsFirstUpdateOnEveryPort) {
    // Every Pitch Bend In shows the centre 64 after its first tick, on slots 0, 18 and 63 alike.
    MIDIPBInInstance* bends[] = {&listen<MIDIPBIn>(TypeId::MIDIPBIn, 0), &listen<MIDIPBIn>(TypeId::MIDIPBIn, kSlot3B),
                                 &listen<MIDIPBIn>(TypeId::MIDIPBIn, 63)};
    tick();
    for (MIDIPBInInstance* b : bends) EXPECT_EQ(b->output(), 64) << "slot " << b->channelSlot();

    // With bend trigger 0x4 set, slot 63 (port index 3, status 0xEF) goes straight to 127 and then
    // to 0, while slot 0 stays at the centre.
    triggers(0x4);
    play(3, {{0xEF, 0x7F, 0x7F}});
    EXPECT_EQ(bends[2]->output(), 127);
    play(3, {{0xEF, 0x00, 0x00}});
    EXPECT_EQ(bends[2]->output(), 0);
    EXPECT_EQ(bends[0]->output(), 64);
}

TEST_F(MidiValueInTest, TheNumberTakesTypedNumbersRoundedAndForcedInto0To127AndIgnoresOtherText) {
    MIDICCInInstance& cc = create<MIDICCIn>(TypeId::MIDICCIn);
    struct Typed {
        const char* text;
        std::optional<std::uint8_t> taken;
        std::uint8_t number;  // the live number afterwards
    };
    // As the cases show: values above 127 or below 0 are clamped, 2.5 rounds to 2 and 3.5 to 4,
    // and surrounding spaces are ignored. Text that is not a number returns nothing and leaves the
    // previous number, 12, in place.
    const Typed cases[] = {
        {"7", 7, 7},       {"300", 127, 127}, {"-3", 0, 0},   {"2.5", 2, 2},       {"3.5", 4, 4},
        {" 12 ", 12, 12},  {"abc", {}, 12},   {"", {}, 12},   {"1e12", 127, 127}, {"-1e12", 0, 0},
    };
    for (const Typed& c : cases) {
        EXPECT_EQ(cc.typeNumber(c.text), c.taken) << '"' << c.text << '"';
        EXPECT_EQ(cc.number(), c.number) << '"' << c.text << '"';
    }
}

TEST_F(MidiValueInTest, ANewInstanceListensToSlot0UntilItsRecordIsRecalled) {
    // Each new instance listens live to slot 0, while its record holds index & 15 in every
    // snapshot. So after PatchChangeAll, instance 5 uses slot 5 and instance 17 uses slot 1.
    for (int i = 0; i < 18; ++i) create<MIDICCIn>(TypeId::MIDICCIn);
    for (int i : {0, 5, 17}) {
        EXPECT_EQ(ccIns.at(i)->channelSlot(), 0);
        for (int s : {0, 127}) {
            EXPECT_EQ(ccIns.Recs[i].Channel[s], i & 15) << "instance " << i;
            EXPECT_EQ(ccIns.Recs[i].Number[s], 0);
        }
    }
    lists.PatchChangeAll();
    EXPECT_EQ(ccIns.at(5)->channelSlot(), 5);
    EXPECT_EQ(ccIns.at(17)->channelSlot(), 1);
}

TEST_F(MidiValueInTest, SnapshotsKeepChannelAndNumberAndForceFileValuesIntoRange) {
    MIDICCInInstance& cc = listen<MIDICCIn>(TypeId::MIDICCIn, kSlot3B, "7");
    engine.timers.SnapshotCount = 2;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    // Snapshot 1's file values 200 and 250 are recalled as 63 and 127 and written back that way by
    // PatchStoreAll, while snapshot 0 still recalls 18 and 7.
    ccIns.Recs[0].Channel[1] = 200;
    ccIns.Recs[0].Number[1] = 250;
    lists.PatchChangeAll();
    EXPECT_EQ(cc.channelSlot(), 63);
    EXPECT_EQ(cc.number(), 127);
    lists.PatchStoreAll();
    EXPECT_EQ(ccIns.Recs[0].Channel[1], 63);
    EXPECT_EQ(ccIns.Recs[0].Number[1], 127);

    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(cc.channelSlot(), kSlot3B);
    EXPECT_EQ(cc.number(), 7);
}

TEST_F(MidiValueInTest, ASwitchedOffInputKeepsItsOutputAndResumesWithTheCurrentValue) {
    MIDIPCInInstance& pc = listen<MIDIPCIn>(TypeId::MIDIPCIn, 0);
    play(0, {{0xC0, 10}});
    tick();
    // While switched off, the instance keeps 10 even though program 20 arrives. It shows 20 on the
    // first tick after being switched back on, because it copies the current table entry.
    type<MIDIPCIn>(TypeId::MIDIPCIn).SetEnabled(pc.mID, false);
    play(0, {{0xC0, 20}});
    tick();
    EXPECT_EQ(pc.output(), 10);
    type<MIDIPCIn>(TypeId::MIDIPCIn).SetEnabled(pc.mID, true);
    tick();
    EXPECT_EQ(pc.output(), 20);
}

TEST_F(MidiValueInTest, ASavedCtrlChangeInReloadsAsASourceWithItsChannelAndNumber) {
    listen<MIDICCIn>(TypeId::MIDICCIn, kSlot3B, "7");
    lists.PatchStoreAll();
    ASSERT_EQ(ccIns.CountForSave(), 1);
    const std::vector<std::uint8_t> section = test::sectionBytes(ccIns, 1);

    lists.ClearPatch();
    engine.timers.SnapshotCount = 1;
    test::loadSection(ccIns, section, 1);
    lists.PatchChangeAll();
    MIDICCInInstance& loaded = *ccIns.at(0);
    EXPECT_EQ(loaded.channelSlot(), kSlot3B);
    EXPECT_EQ(loaded.number(), 7);
    const int pos = lists.findSorted("CCIn-1");
    ASSERT_GE(pos, 0);
    // The reloaded instance is a value source again: the sorted-list code stored under "CCIn-1"
    // equals its busAddress.
    EXPECT_EQ(lists.SortedCodes[pos], loaded.busAddress());
}

}  // namespace
}  // namespace veltmark
