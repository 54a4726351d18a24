// A patch that plays a Run and a Page sequencer through the clock thread's ticks and two Key Outs.
#include <gtest/gtest.h>

#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/midi/MIDIKey.h"
#include "modules/pages/Page.h"
#include "modules/runs/Run.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"

namespace veltmark {
namespace {

struct RunAndPagePlayTest : ::testing::Test, test::ManualEngine {
    LoopbackMidiBackend& backend = test::openLoopbackOutputs(engine, 1);

    RunAndPagePlayTest() { installModuleTypes(engine); }

    std::int16_t pos(std::string_view name) { return static_cast<std::int16_t>(engine.modLists.findSorted(name)); }
    std::int16_t constant(int n) { return pos(systemSourceName(Source::Constant0 + n)); }
    template <class Type>
    auto& create(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        return *type.at(0);
    }
    // The note-ons port A was sent on any channel, as their note numbers, those from `low` to `high` only.
    std::vector<int> notesPlayed(int low, int high) {
        std::vector<int> notes;
        for (const MidiMessage& m : backend.sentMessages(test::outName(0)))
            if (m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] != 0 && m.bytes[1] >= low && m.bytes[1] <= high)
                notes.push_back(m.bytes[1]);
        return notes;
    }
};

// A Clock steps a Counter to 15 and round; the counter picks the stage of a Run16 holding 60..75 and of a
// Page08 held on page 1, whose page holds 100..107. Each sequencer's Key Out plays on the clock's beat.
TEST_F(RunAndPagePlayTest, ACountedClockPlaysTheRunsNotesInOrderAndThePagesValuesOfPage1) {
    {
        std::lock_guard lock(engine.mutex);
        auto& clock = create<Clock>(TypeId::Clock);
        clock.connectInput(ClockInstance::kDuration, constant(6));
        clock.connectInput(ClockInstance::kPercentOn, constant(50));
        auto& counter = create<Counter>(TypeId::Counter);
        counter.connectInput(CounterInstance::kClock, pos("Clock-1"));
        counter.connectInput(CounterInstance::kLimit, constant(15));
        auto& run = create<veltmark::Run<16>>(TypeId::Run16);
        for (int k = 0; k < 16; ++k) run.StageValues[k] = static_cast<std::uint8_t>(60 + k);
        run.connectInput(0, pos("Countr-1"));
        auto& page = create<Page<8>>(TypeId::Page08);
        auto& pages = dynamic_cast<Page<8>&>(*engine.type(TypeId::Page08));
        for (int k = 0; k < 8; ++k) pages.Recs[0].value(k, 1) = static_cast<std::uint8_t>(100 + k);
        page.connectInput(PageInstance<8>::kStage, pos("Countr-1"));
        page.connectInput(PageInstance<8>::kPage, constant(1));
        for (const char* source : {"Run16-1", "Page08-1"}) {
            auto& type = dynamic_cast<MIDIKey&>(*engine.type(TypeId::MIDIKey));
            type.Create();
            auto& keys = *type.at(type.slotCount() - 1);
            keys.connectInput(KeyNotes::kClock, pos("Clock-1"));
            keys.connectInput(KeyNotes::kNote, pos(source));
            keys.connectInput(KeyNotes::kVelocity, constant(100));
        }
        engine.clock.StartTimers();
    }
    ticks(16 * 6 + 3);
    std::lock_guard lock(engine.mutex);
    // The counter steps on the rise that plays, so stage 1 comes first.
    EXPECT_EQ(notesPlayed(60, 75), (std::vector<int>{61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 60}));
    EXPECT_EQ(notesPlayed(100, 107),
              (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 100, 101, 102, 103, 104, 105, 106, 107, 100}));
}

}  // namespace
}  // namespace veltmark
