// The tick must not allocate: a clock thread that calls into the allocator can stall on its lock.
// This program counts every allocation made through the global operator new, in all its forms.
#include <gtest/gtest.h>

#include "engine/ModuleInstance.h"
#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "platform/JackOutputQueue.h"
#include "platform/LoopbackMidiBackend.h"
#include "support/CountingAllocator.h"
#include "support/LargePatch.h"
#include "support/MidiTestHost.h"
#include "support/ManualEngine.h"
#include "support/UFVPatch.h"

namespace veltmark {
namespace {

TEST(TickAllocation, ATickAndAMidiUpdateOfALargePatchAllocateNothing) {
    Engine engine;
    test::buildLargePatch(engine, 600);
    engine.timers.ResetPending = true;
    engine.UpdateAllFCPCtrls = [] {};
    engine.modLists.ClockTick();  // warm up
    const long before = test::allocationCount();
    for (int i = 0; i < 10; ++i) {
        engine.modLists.ClockTick();
        engine.modLists.MidiInTick();
        engine.modLists.PhaseUpdate(4);
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
}

TEST(TickAllocation, TheBuiltModuleTypesPlayWithoutAllocating) {
    Engine engine;
    installModuleTypes(engine);
    ModLists& lists = engine.modLists;
    const auto keyChar = static_cast<std::int16_t>(lists.findSorted("~ KeyChar"));
    for (ModuleTypeProcs* type : engine.orders().all) {
        for (int i = 0; i < 8; ++i) {
            type->Create();
            ModuleInstance& inst = *type->instance(i);
            const int inputs = static_cast<int>(inst.inputLinks().size());
            for (int k = 0; k < inputs; ++k) inst.connectInput(k, keyChar);
        }
    }
    lists.ClockTick();
    const long before = test::allocationCount();
    for (int i = 0; i < 40; ++i) {
        lists.ValueBus[Source::KeyChar] = static_cast<std::uint8_t>(i);  // every stage and pattern moves
        lists.ClockTick();
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
}

// The user-function benchmark's patch: 128 UFVs evaluating their slot on inputs that move.
TEST(TickAllocation, AFullUFVTypeEvaluatesWithoutAllocating) {
    Engine engine;
    test::buildUFVPatch(engine);
    ModLists& lists = engine.modLists;
    lists.PhaseUpdate(0);
    const long before = test::allocationCount();
    for (int i = 0; i < 40; ++i) {
        lists.ValueBus[Source::KeyChar] = static_cast<std::uint8_t>(i);
        lists.PhaseUpdate(0);
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_EQ(engine.type(TypeId::UCalc4)->instance(0)->output(), 39 * 3);
    EXPECT_EQ(engine.type(TypeId::UCalc4)->instance(127)->output(), 39 * 3);
}

TEST(TickAllocation, ClockTicksWithTheirLampAndWholeNoteWorkAllocateNothing) {
    test::ManualEngine clocked;
    Engine& engine = clocked.engine;
    test::buildLargePatch(engine, 600);
    engine.timers.SysFlags |= SysFlag::HighPriority;
    engine.timers.AbsClockA = 1;
    engine.utilities.CpuMeterOn = true;
    engine.modLists.ValueBus[Source::Run] = 127;
    engine.clock.setStartVariable = [](double) {};
    engine.clock.Initialize_Timers();
    clocked.ticks(2);  // warm up
    const long before = test::allocationCount();
    clocked.ticks(200);  // reset pulse, lamps, two whole notes, absolute clock A
    engine.clock.StopTimers();
    EXPECT_EQ(test::allocationCount() - before, 0);
}

// With latency on, what the tick sends is handed to the port's thread; neither side allocates.
TEST(TickAllocation, QueuedMidiOutputAndTheRealTimeBytesAllocateNothing) {
    Engine engine;
    auto backend = std::make_unique<LoopbackMidiBackend>();
    backend->addDevice("Synth");
    engine.setMidiBackend(std::move(backend));
    test::MidiTestHost host;
    host.latency = 30;
    host.outTime = 600000;  // far ahead, so that nothing is played while counting
    engine.setMidiHost(&host);
    test::MapSettings settings;
    settings.values = {{"MidiOutPort0", "Synth"}, {"MidiOutPort1", "Synth"}};
    engine.midiOut.ListMidiOutDevices(&settings);
    engine.midiOut.SyncMaster = true;
    engine.midiOut.SendMIDI(0, 0x90, 60, 100, 0);  // the first message reopens the ports
    const long before = test::allocationCount();
    for (int tick = 0; tick < 100; ++tick) {
        engine.midiOut.SendMIDI(0, 0x90, 60, 100, 0);
        engine.midiOut.SendMIDI(0, 0x80, 60, 0, 0);
        engine.midiOut.sendRealtimeBytes();
        host.outTime += 21;
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
}

// The JACK output's two sides: the tick placing messages and the process callback writing each cycle's
// share into the port's buffer. The callback runs on JACK's real-time thread, so it must not allocate.
TEST(TickAllocation, PlacingJackOutputAndItsProcessCyclesAllocateNothing) {
    struct Buffer final : JackCycleBuffer {
        std::array<std::uint8_t, 1024> room{};
        std::uint8_t* reserve(jack_nframes_t, std::size_t size) override {
            return size <= room.size() ? room.data() : nullptr;
        }
        std::size_t largestEvent() const override { return room.size(); }
    } buffer;
    JackOutputQueue queue;
    const std::uint8_t sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    jack_nframes_t frame = 1000;
    const long before = test::allocationCount();
    for (int cycle = 0; cycle < 200; ++cycle) {
        // Two ticks of messages a cycle, some due later, one late, and a message at once.
        for (int tick = 0; tick < 2; ++tick) {
            queue.place(ShortMessage::make(0xF8), frame + 120 * tick, false, true);
            queue.place(ShortMessage::make(0x90, 60, 100), frame + 120 * tick + 600, true, true);
        }
        queue.place(ShortMessage::make(0x80, 60, 0), frame - 1000, false, true);
        queue.sendAtOnce(sysex, frame);
        if (cycle == 100) queue.dropPlaced();
        queue.cycle(frame, 256, 480, buffer);
        frame += 256;
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
}

}  // namespace
}  // namespace veltmark
