// Clocks are the timing users hear: a Clock module drives a Counter, the Counter steps a Step16, and a Key
// Out plays the stage on each rise of the Clock. The patch is written by the program, loaded into an engine
// on the real clock thread, and played through JACK to the test's client, which checks the notes and their
// spacing against the tempo.
#include <QTemporaryDir>

#include "engine/SystemSources.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "jack/JackFixture.h"
#include "modules/Catalog.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/midi/MIDIKey.h"
#include "modules/steps/Step.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kTicksPerStep = 6;  // duration code 6: one beat of a sixteenth note
constexpr int kNotesChecked = 7;

struct ClockNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    std::string writePatch() {
        Engine maker;
        installModuleTypes(maker);
        ModLists& lists = maker.modLists;
        auto position = [&](std::string_view name) { return static_cast<std::int16_t>(lists.findSorted(name)); };

        auto& clocks = dynamic_cast<veltmark::Clock&>(*maker.type(TypeId::Clock));
        clocks.Create();
        clocks.at(0)->connectInput(ClockInstance::kDuration, position("~   6"));
        clocks.at(0)->connectInput(ClockInstance::kPercentOn, position("~  50"));

        auto& counters = dynamic_cast<Counter&>(*maker.type(TypeId::Counter));
        counters.Create();
        counters.at(0)->connectInput(CounterInstance::kClock, position("Clock-1"));
        counters.at(0)->connectInput(CounterInstance::kLimit, position("~  15"));

        auto& steps = dynamic_cast<Step<16>&>(*maker.type(TypeId::Step16));
        steps.Create();
        for (int k = 0; k < 16; ++k) steps.at(0)->setStageValue(k, std::to_string(60 + k));
        steps.at(0)->connectInput(0, position("Countr-1"));

        auto& keys = dynamic_cast<MIDIKey&>(*maker.type(TypeId::MIDIKey));
        keys.Create();
        keys.at(0)->connectInput(KeyNotes::kClock, position("Clock-1"));
        keys.at(0)->connectInput(KeyNotes::kNote, position("Step16-1"));
        keys.at(0)->connectInput(KeyNotes::kVelocity, position("~ 100"));

        maker.timers.Tempo = 200;
        maker.utilities.PatchFileName = dir.filePath(QStringLiteral("clocked.vmp")).toStdString();
        EXPECT_TRUE(SavePatch(maker));
        return maker.utilities.PatchFileName;
    }
};

TEST_F(ClockNotesEndToEndTest, AClockDrivenSequencePlaysEvenlyAtTheSetTempo) {
    const std::string file = writePatch();
    playFile(file);
    if (HasFatalFailure()) return;
    const double tick = 2500.0 / 200;  // ms at the patch's tempo
    ASSERT_TRUE(waitUntil([&] { return client.inConnected() && client.settle(); }, kArrivalLimit));
    client.clearReceived();

    auto noteOns = [&] {
        std::vector<TestClient::Arrival> ons;
        for (const TestClient::Arrival& a : client.arrivals())
            if (a.bytes.size() == 3 && a.bytes[0] == 0x90 && a.bytes[2] != 0) ons.push_back(a);
        return ons;
    };
    EXPECT_TRUE(waitUntil([&] { return noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    {
        std::lock_guard lock(engine.mutex);
        engine.clock.StopTimers();
    }
    const std::vector<TestClient::Arrival> ons = noteOns();
    ASSERT_GE(ons.size(), static_cast<std::size_t>(kNotesChecked));
    using Ms = std::chrono::duration<double, std::milli>;
    // The first note comes with the clock's start, wherever the dividers stood; from the second on, each
    // note is the stage the counter reached, and comes that many steps after the second one, within a
    // tick. (Counted by stage, so a message that an overloaded JACK server drops does not shift the rest.)
    for (int k = 2; k < kNotesChecked; ++k) {
        const int steps = (ons[k].bytes[1] - ons[1].bytes[1] + 16) % 16;
        EXPECT_GE(steps, k - 1) << "note " << k << " climbs through the stages";
        const Ms since = ons[k].at - ons[1].at;
        EXPECT_NEAR(since.count(), steps * kTicksPerStep * tick, tick) << "note " << k;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
