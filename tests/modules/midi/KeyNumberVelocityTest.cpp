/*
 * Checks how Key Number and Key Velocity instances follow the notes on one channel slot. Each
 * note-on takes the lowest free voice. An instance set to a numbered voice shows that voice's key
 * or velocity, and a release drops the velocity to 0 but keeps the key. With the voice kAll, Key
 * Number shows the latest key. The first Key Velocity in creation order gives each note's velocity
 * as a trigger lasting one update.
 */
#include "modules/midi/MIDIKeyNum.h"
#include "modules/midi/MIDIKeyVel.h"
#include "support/MidiInputFixture.h"

namespace veltmark {
namespace {

using test::Bytes;

struct KeyNumberVelocityTest : test::MidiInputFixture {
    MIDIKeyNum& numbers = type<MIDIKeyNum>(TypeId::MIDIKeyNum);
    MIDIKeyVel& velocities = type<MIDIKeyVel>(TypeId::MIDIKeyVel);

    template <class Type>
    auto& listen(TypeId id, int voice, int slot = 0) {
        // Creates the instance, then sets its channel slot and then its voice.
        auto& inst = create<Type>(id);
        inst.chooseChannel(slot);
        inst.setVoice(voice);
        return inst;
    }
    MIDIKeyNumInstance& number(int voice) { return listen<MIDIKeyNum>(TypeId::MIDIKeyNum, voice); }
    MIDIKeyVelInstance& velocity(int voice) { return listen<MIDIKeyVel>(TypeId::MIDIKeyVel, voice); }
};

TEST_F(KeyNumberVelocityTest, AChordFillsVoicesInOrderAndAReleasedVoiceKeepsItsKeyAndDropsItsVelocity) {
    ModuleInstance* ins[] = {&number(1), &number(2), &number(3), &velocity(1), &velocity(2), &velocity(3)};
    struct Step {
        std::vector<Bytes> messages;
        std::array<int, 6> outputs;  // Key Number voices 1..3, Key Velocity voices 1..3
    };
    // Three notes take voices 1, 2 and 3. Releasing 64 frees voice 2, which keeps key 64 with
    // velocity 0 until note 62 takes it. The last step's messages are on another channel or are
    // not notes, so no output moves.
    const Step steps[] = {
        {{{0x90, 60, 100}, {0x90, 64, 90}, {0x90, 67, 80}}, {60, 64, 67, 100, 90, 80}},
        {{{0x80, 64, 0}}, {60, 64, 67, 100, 0, 80}},
        {{{0x90, 62, 70}}, {60, 62, 67, 100, 70, 80}},   // the lowest free voice takes the next note
        {{{0x90, 60, 0}}, {60, 62, 67, 0, 70, 80}},      // velocity 0 releases
        {{{0x91, 50, 1}, {0xB0, 1, 2}, {0xA0, 67, 9}}, {60, 62, 67, 0, 70, 80}},  // another channel; no notes
    };
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        for (const Bytes& m : steps[k].messages) play(0, {m});
        tick();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ins[i]->output(), steps[k].outputs[i]) << "step " << k << ", " << i;
    }
}

TEST_F(KeyNumberVelocityTest, KeyVelocityOnAllIsATriggerOneUpdateLongThatKeyNumberOnAllSeesToo) {
    MIDIKeyNumInstance& key = number(MidiVoiceInInstance::kAll);
    MIDIKeyVelInstance& trigger = velocity(MidiVoiceInInstance::kAll);
    MIDIKeyVelInstance& second = velocity(MidiVoiceInInstance::kAll);
    tick();
    EXPECT_EQ(key.output(), 0) << "nothing before the first note";

    play(0, {{0x90, 60, 100}});  // "Note On Trigs": the input pass runs at once
    EXPECT_EQ(trigger.output(), 100);
    EXPECT_EQ(key.output(), 60);
    EXPECT_EQ(second.output(), 0) << "the first Key Velocity in the order took the trigger";
    tick();
    // The tick ends the trigger, and the key stays at 60.
    EXPECT_EQ(trigger.output(), 0);
    EXPECT_EQ(key.output(), 60) << "the key stays";

    play(0, {{0x90, 64, 50}});
    EXPECT_EQ(trigger.output(), 50);
    triggers(0x1 | 0x2);
    play(0, {{0x80, 64, 0}});
    EXPECT_EQ(trigger.output(), 0) << "an earlier input pass ends the trigger before the tick";
    EXPECT_EQ(key.output(), 64);
}

TEST_F(KeyNumberVelocityTest, DisabledKeyNumberPutsOut0AndDisabledKeyVelocityHoldsItsOutputAndItsTrigger) {
    MIDIKeyNumInstance& key = number(1);
    MIDIKeyVelInstance& gate = velocity(1);
    MIDIKeyVelInstance& trigger = velocity(MidiVoiceInInstance::kAll);
    play(0, {{0x90, 60, 100}});
    tick();
    ASSERT_EQ(key.output(), 60);
    ASSERT_EQ(trigger.output(), 0);

    numbers.SetEnabled(key.mID, false);
    velocities.SetEnabled(gate.mID, false);
    velocities.SetEnabled(trigger.mID, false);
    play(0, {{0x80, 60, 0}, {0x90, 62, 30}});
    tick();
    // While off, Key Number gives 0, while both Key Velocity instances hold their outputs: 100 for
    // voice 1 and 0 for the trigger.
    EXPECT_EQ(key.output(), 0);
    EXPECT_EQ(gate.output(), 100);
    EXPECT_EQ(trigger.output(), 0);

    numbers.SetEnabled(key.mID, true);
    velocities.SetEnabled(gate.mID, true);
    velocities.SetEnabled(trigger.mID, true);
    tick();
    // Back on, one tick shows note 62 at velocity 30, played while all three were off, on voice 1
    // and as a trigger.
    EXPECT_EQ(key.output(), 62);
    EXPECT_EQ(gate.output(), 30);
    EXPECT_EQ(trigger.output(), 30) << "the note played while it was off";
}

TEST_F(KeyNumberVelocityTest, AVoiceOrChannelFromAFileIsForcedIntoRange) {
    MIDIKeyNumInstance& key = number(3);
    numbers.Recs[0].Voice[0] = 9;
    numbers.Recs[0].Channel[0] = 77;
    lists.PatchChangeAll();
    // Voice 9 is held at 8 and channel slot 77 at 63, and PatchStoreAll writes the held values
    // back to the record.
    EXPECT_EQ(key.voice(), 8);
    EXPECT_EQ(key.channelSlot(), 63);
    lists.PatchStoreAll();
    EXPECT_EQ(numbers.Recs[0].Voice[0], 8);
    EXPECT_EQ(numbers.Recs[0].Channel[0], 63);
}

}  // namespace
}  // namespace veltmark
