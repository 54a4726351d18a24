// A patch that plays a slider sequencer through the clock thread's ticks and a Key Out.
#include <gtest/gtest.h>

#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/midi/MIDIKey.h"
#include "modules/sliders/Slide.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"

namespace veltmark {
namespace {

struct SlidePlayTest : ::testing::Test, test::ManualEngine {
    LoopbackMidiBackend& backend = test::openLoopbackOutputs(engine, 1);

    SlidePlayTest() { installModuleTypes(engine); }

    std::int16_t pos(std::string_view name) { return static_cast<std::int16_t>(engine.modLists.findSorted(name)); }
    std::int16_t constant(int n) { return pos(systemSourceName(Source::Constant0 + n)); }
    template <class Type>
    auto& create(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        return *type.at(type.slotCount() - 1);
    }
    std::vector<int> notesPlayed() {
        std::vector<int> notes;
        for (const MidiMessage& m : backend.sentMessages(test::outName(0)))
            if (m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] != 0) notes.push_back(m.bytes[1]);
        return notes;
    }
};

// A Clock steps a Counter to 7 and round; the count picks the stage of a Slide8 holding 60..67 under a
// limit of 64, so the stages from 4 on play 64. The Key Out plays on the clock's beat.
TEST_F(SlidePlayTest, ACountedClockPlaysTheSlidersValuesCappedAtTheLimit) {
    {
        std::lock_guard lock(engine.mutex);
        auto& clock = create<Clock>(TypeId::Clock);
        clock.connectInput(ClockInstance::kDuration, constant(6));
        clock.connectInput(ClockInstance::kPercentOn, constant(50));
        auto& counter = create<Counter>(TypeId::Counter);
        counter.connectInput(CounterInstance::kClock, pos("Clock-1"));
        counter.connectInput(CounterInstance::kLimit, constant(7));
        auto& slide = create<Slide<8>>(TypeId::Slide8);
        for (int k = 0; k < 8; ++k) slide.StageValues[k] = static_cast<std::uint8_t>(60 + k);
        slide.setLimit(64);
        slide.connectInput(0, pos("Countr-1"));
        auto& keys = create<MIDIKey>(TypeId::MIDIKey);
        keys.connectInput(KeyNotes::kClock, pos("Clock-1"));
        keys.connectInput(KeyNotes::kNote, pos("Slide8-1"));
        keys.connectInput(KeyNotes::kVelocity, constant(100));
        engine.clock.StartTimers();
    }
    ticks(16 * 6 + 3);
    std::lock_guard lock(engine.mutex);
    // The counter steps on the rise that plays, so stage 1 comes first.
    EXPECT_EQ(notesPlayed(), (std::vector<int>{61, 62, 63, 64, 64, 64, 64, 60, 61, 62, 63, 64, 64, 64, 64, 60}));
}

}  // namespace
}  // namespace veltmark
