// A switch chooses the note: a Clock steps a Counter whose count selects a Switch2 between two notes, and a
// Key Out clocked by the same Clock plays what the switch passes, so the two notes play by turns. The patch
// is written by the program, loaded into an engine on the real clock thread, and played through JACK to the
// test's client.
#include <QTemporaryDir>

#include "files/PatchWriter.h"
#include "jack/JackFixture.h"
#include "modules/Catalog.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/midi/MIDIKey.h"
#include "modules/switch/Switch.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kNotesChecked = 6;

struct SwitchNotesEndToEndTest : JackFixture {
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

        auto& switches = dynamic_cast<Switch<2>&>(*maker.type(TypeId::Switch2));
        switches.Create();
        switches.at(0)->connectInput(0, position("~  60"));
        switches.at(0)->connectInput(1, position("~  72"));
        switches.at(0)->connectInput(SwitchInstance<2>::kSelect, position("Counter-1"));

        auto& keys = dynamic_cast<MIDIKey&>(*maker.type(TypeId::MIDIKey));
        keys.Create();
        keys.at(0)->connectInput(KeyNotes::kClock, position("Clock-1"));
        keys.at(0)->connectInput(KeyNotes::kNote, position("Switch02-1"));
        keys.at(0)->connectInput(KeyNotes::kVelocity, position("~ 100"));

        maker.timers.Tempo = 200;
        maker.utilities.PatchFileName = dir.filePath(QStringLiteral("switch.vmp")).toStdString();
        EXPECT_TRUE(SavePatch(maker));
        return maker.utilities.PatchFileName;
    }
};

TEST_F(SwitchNotesEndToEndTest, DISABLED_ACountingSwitchPlaysItsTwoNotesByTurns) {
    const std::string file = writePatch();
    playFile(file);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return client.inConnected() && client.settle(); }, kArrivalLimit));
    client.clearReceived();

    auto notes = [&] {
        std::vector<int> played;
        for (const TestClient::Arrival& a : client.arrivals())
            if (a.bytes.size() == 3 && a.bytes[0] == 0x90 && a.bytes[2] != 0) played.push_back(a.bytes[1]);
        return played;
    };
    EXPECT_TRUE(waitUntil([&] { return notes().size() >= kNotesChecked; }, kArrivalLimit));
    {
        std::lock_guard lock(engine.mutex);
        engine.clock.StopTimers();
    }
    const std::vector<int> played = notes();
    ASSERT_GE(played.size(), static_cast<std::size_t>(kNotesChecked));
    for (int k = 0; k < kNotesChecked; ++k) {
        EXPECT_TRUE(played[k] == 60 || played[k] == 72) << "note " << k << ": " << played[k];
        if (k > 0) EXPECT_NE(played[k], played[k - 1]) << "note " << k;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
