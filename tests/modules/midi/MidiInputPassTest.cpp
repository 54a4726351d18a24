#include "modules/midi/MIDIKey.h"
#include "modules/midi/MIDIKeyNum.h"
#include "modules/midi/MIDIKeyVel.h"
#include "support/MidiInputFixture.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::Messages;

// A played note goes Key Number (voice 1) -> a processing module of pass 6 that transposes it an octave ->
// Key Out's Note; Key Velocity (voice 1) is the Key Out's Clock and Velocity. The processing module is a
// test type in the Div slot.
struct MidiInputPassTest : test::MidiInputFixture {
    test::SumType& octave = test::install<test::SumType>(engine, TypeId::Div);

    MidiInputPassTest() {
        auto& num = create<MIDIKeyNum>(TypeId::MIDIKeyNum);
        auto& vel = create<MIDIKeyVel>(TypeId::MIDIKeyVel);
        num.setVoice(1);
        vel.setVoice(1);
        octave.Create();
        octave.SetPriority(0, 6);
        octave.at(0)->connect(0, pos("KeyNum-1"));
        octave.at(0)->offset = 12;
        MIDIKeyInstance& key = create<MIDIKey>(TypeId::MIDIKey);
        key.connectInput(KeyNotes::kClock, pos("KeyVel-1"));
        key.connectInput(KeyNotes::kNote, pos("Div-1"));
        key.connectInput(KeyNotes::kVelocity, pos("KeyVel-1"));
        tick();  // the Key Out sees its clock at 0 before the first note
        sent();
    }
};

TEST_F(MidiInputPassTest, ATriggeringNoteComesOutInTheSamePassThroughPass6) {
    play(0, {{0x90, 60, 100}});
    EXPECT_EQ(sent(), (Messages{{0x90, 72, 100}}));
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(MidiInputPassTest, AMessageOfAKindNotTickedWaitsForTheTick) {
    play(0, {{0x90, 60, 100}});
    sent();
    play(0, {{0x80, 60, 0}});
    EXPECT_EQ(sent(), Messages{}) << "\"Note Off Trigs\" is not ticked";
    EXPECT_EQ(tickSent(), (Messages{{0x80, 72, 0}}));

    triggers(0x1 | 0x2);
    play(0, {{0x90, 62, 90}});
    play(0, {{0x80, 62, 0}});
    EXPECT_EQ(sent(), (Messages{{0x90, 74, 90}, {0x80, 74, 0}}));
}

}  // namespace
}  // namespace veltmark
