// Played notes come back out, end to end: the test's JACK client plays into the program's input port, and
// a Key Out driven by Key Number and Key Velocity plays them to the client. The clock does not run: each
// note is handled by the MIDI-input pass that its arrival starts on the clock thread.
#include "jack/JackFixture.h"
#include "modules/Catalog.h"
#include "modules/midi/MIDIKey.h"
#include "modules/midi/MIDIKeyNum.h"
#include "modules/midi/MIDIKeyVel.h"

namespace veltmark {
namespace {

using namespace test;

struct KeysEndToEndTest : JackFixture {
    // Key Number and Key Velocity on voice 1 of port A channel 1: the key is the Key Out's Note, the
    // velocity its Clock and Velocity. Engine lock held.
    void buildPatch() {
        installModuleTypes(engine);
        ModLists& lists = engine.modLists;
        auto position = [&](std::string_view name) { return static_cast<std::int16_t>(lists.findSorted(name)); };
        auto& numbers = dynamic_cast<MIDIKeyNum&>(*engine.type(TypeId::MIDIKeyNum));
        numbers.Create();
        numbers.at(0)->setVoice(1);
        auto& velocities = dynamic_cast<MIDIKeyVel&>(*engine.type(TypeId::MIDIKeyVel));
        velocities.Create();
        velocities.at(0)->setVoice(1);
        auto& keys = dynamic_cast<MIDIKey&>(*engine.type(TypeId::MIDIKey));
        keys.Create();
        MIDIKeyInstance& key = *keys.at(0);
        key.connectInput(KeyNotes::kClock, position("KeyVel-1"));
        key.connectInput(KeyNotes::kNote, position("KeyNum-1"));
        key.connectInput(KeyNotes::kVelocity, position("KeyVel-1"));
        // One tick, as the program's clock has run at least once: the Key Out sees its clock low.
        lists.ClockTick();
    }
};

TEST_F(KeysEndToEndTest, ANotePlayedIntoTheProgramComesOutOfKeyOutThroughKeyNumberAndKeyVelocity) {
    host.sysFlags = (host.sysFlags & 0xFFFF) | (0x3 << 16);  // "Note On Trigs" and "Note Off Trigs"
    {
        std::lock_guard lock(engine.mutex);
        buildPatch();
        settings.values = {{"MidiOutPort0", "JACK: vmtest:in"}, {"MidiInPort0", "JACK: vmtest:out"}};
        engine.midiOut.ListMidiOutDevices(&settings);
        engine.midiIn.ListMidiInDevices(&settings);
        ASSERT_TRUE(engine.midiOut.isOpen(0)) << (observer.errors.empty() ? "" : observer.errors[0]);
        ASSERT_TRUE(engine.midiIn.InputOpen[0]) << (observer.errors.empty() ? "" : observer.errors[0]);
    }

    // Both connections carry before the notes: a controller from the client reaches the input table, and
    // the first message of the program (which reopens its port) reaches the client.
    ASSERT_TRUE(inputCarries([&] {
        std::lock_guard lock(engine.mutex);
        return engine.midiIn.MidiInCC[0x77 * kChannelSlots] == 1;
    }));
    ASSERT_TRUE(outputCarries());

    client.send({{0x90, 60, 100}});
    EXPECT_TRUE(waitUntil([&] { return client.received().size() >= 1; }, kArrivalLimit));
    client.send({{0x80, 60, 0}});
    EXPECT_TRUE(waitUntil([&] { return client.received().size() >= 2; }, kArrivalLimit));
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(client.received(), (std::vector<Bytes>{{0x90, 60, 100}, {0x80, 60, 0}}));
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
