// A knob sequencer in a playing patch: a Clock drives a Counter, the Counter the stage of a Knob8, the Knob8
// the notes of a Key Out. The patch goes through a module file first, as a user's patch would.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/SystemSources.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/knobs/KnobCatalog.h"
#include "modules/midi/MIDIKey.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"

namespace veltmark {
namespace {

constexpr std::uint8_t kScale[8] = {60, 62, 64, 65, 67, 69, 71, 72};

std::vector<std::uint8_t> knobPatch() {
    Engine maker;
    installModuleTypes(maker);
    auto pos = [&](std::string_view name) { return static_cast<std::int16_t>(maker.modLists.findSorted(name)); };
    auto constant = [&](int n) { return pos(systemSourceName(Source::Constant0 + n)); };

    auto& clocks = dynamic_cast<Clock&>(*maker.type(TypeId::Clock));
    clocks.Create();
    clocks.at(0)->connectInput(ClockInstance::kDuration, constant(6));
    clocks.at(0)->connectInput(ClockInstance::kPercentOn, constant(50));
    auto& counters = dynamic_cast<Counter&>(*maker.type(TypeId::Counter));
    counters.Create();
    counters.at(0)->connectInput(CounterInstance::kClock, pos("Clock-1"));
    counters.at(0)->connectInput(CounterInstance::kLimit, constant(15));
    auto& knobs = dynamic_cast<KnobSeq<8>&>(*maker.type(TypeId::Knob8));
    knobs.Create();
    // Set by hand, as a user turns them: Ctrl+Shift takes the value at the mouse's angle.
    for (int k = 0; k < 8; ++k) knobs.at(0)->pressKnob(k, knobs::kLeftButton, knobs::kShiftKey | knobs::kCtrlKey, kScale[k]);
    knobs.at(0)->releaseKnob();
    knobs.at(0)->connectInput(0, pos("Countr-1"));
    auto& keys = dynamic_cast<MIDIKey&>(*maker.type(TypeId::MIDIKey));
    keys.Create();
    keys.at(0)->connectInput(KeyNotes::kClock, pos("Clock-1"));
    keys.at(0)->connectInput(KeyNotes::kNote, pos("Knob08-1"));
    keys.at(0)->connectInput(KeyNotes::kVelocity, constant(100));
    maker.modLists.PatchStoreAll();
    return *patchImage(maker);
}

TEST(KnobPlayTest, ACountedKnob8PlaysItsKnobsInStageOrder) {
    test::ManualEngine player;
    Engine& engine = player.engine;
    LoopbackMidiBackend& backend = test::openLoopbackOutputs(engine, 1);
    installModuleTypes(engine);
    ASSERT_EQ(loadPatchImage(engine, knobPatch()), LoadOutcome::Loaded);
    engine.clock.StartTimers();
    backend.clearSent(test::outName(0));
    player.ticks(6 * 20);

    std::vector<int> stages;
    for (const MidiMessage& m : backend.sentMessages(test::outName(0))) {
        if (m.bytes.size() != 3 || m.bytes[0] != 0x90 || m.bytes[2] == 0) continue;
        const auto* knob = std::find(std::begin(kScale), std::end(kScale), m.bytes[1]);
        ASSERT_NE(knob, std::end(kScale)) << "note " << int(m.bytes[1]) << " is no knob's value";
        stages.push_back(static_cast<int>(knob - std::begin(kScale)));
    }
    ASSERT_GE(stages.size(), 12u);
    // The first note comes with the clock's start; from there every beat plays the next knob.
    for (std::size_t i = 2; i < stages.size(); ++i)
        EXPECT_EQ(stages[i], (stages[i - 1] + 1) % 8) << "note " << i;
}

}  // namespace
}  // namespace veltmark
