// Arithmetic on a played line: a Clock steps a Counter through 0..3, an Add lifts the count by 60 and a
// Key Out clocked by the same Clock plays it. The patch is written by the program, loaded into an engine on
// the real clock thread and played through JACK to the test's client.
#include <QTemporaryDir>

#include <cmath>

#include "files/PatchWriter.h"
#include "jack/JackFixture.h"
#include "modules/Catalog.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/math/Add.h"
#include "modules/midi/MIDIKey.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kTicksPerStep = 6;  // duration code 6
constexpr int kNotesChecked = 9;

struct MathNotesEndToEndTest : JackFixture {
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
        counters.at(0)->connectInput(CounterInstance::kLimit, position("~   3"));

        auto& adds = dynamic_cast<Add&>(*maker.type(TypeId::Add));
        adds.Create();
        adds.at(0)->connectInput(AddInstance::kInput1, position("Countr-1"));
        adds.at(0)->connectInput(AddInstance::kInput2, position("~  60"));

        auto& keys = dynamic_cast<MIDIKey&>(*maker.type(TypeId::MIDIKey));
        keys.Create();
        keys.at(0)->connectInput(KeyNotes::kClock, position("Clock-1"));
        keys.at(0)->connectInput(KeyNotes::kNote, position("Add-1"));
        keys.at(0)->connectInput(KeyNotes::kVelocity, position("~ 100"));

        maker.timers.Tempo = 200;
        maker.utilities.PatchFileName = dir.filePath(QStringLiteral("sum.vmp")).toStdString();
        EXPECT_TRUE(SavePatch(maker));
        return maker.utilities.PatchFileName;
    }
};

TEST_F(MathNotesEndToEndTest, ACountLiftedByAnAddPlays60To63RoundAndRound) {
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
    // Each note is the count the clock's rise reached, plus 60. The first note comes with the clock's
    // start, wherever the dividers stood; the later ones are matched to their rise by their time since the
    // second, so a message that an overloaded JACK server drops shifts nothing.
    for (int k = 0; k < kNotesChecked; ++k) {
        const int note = ons[k].bytes[1];
        EXPECT_GE(note, 60) << "note " << k;
        EXPECT_LE(note, 63) << "note " << k;
        if (k < 2) continue;
        const long rises = std::lround(Ms(ons[k].at - ons[1].at).count() / (kTicksPerStep * tick));
        EXPECT_GE(rises, k - 1) << "note " << k;
        EXPECT_EQ(note, 60 + (ons[1].bytes[1] - 60 + rises) % 4) << "note " << k;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
