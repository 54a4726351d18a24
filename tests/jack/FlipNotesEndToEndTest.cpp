// Logic turns clocks into rhythm: a Clock drives a Flip in feedback mode, and the Flip's output clocks a
// Key Out, so a note plays on every second rise of the Clock. The patch is written by the program, loaded
// into an engine on the real clock thread, and played through JACK to the test's client.
#include <QTemporaryDir>

#include "files/PatchWriter.h"
#include "jack/JackFixture.h"
#include "modules/Catalog.h"
#include "modules/clocks/Clock.h"
#include "modules/logic/Flip.h"
#include "modules/midi/MIDIKey.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kTicksPerNote = 12;  // two rises of duration code 6
constexpr int kNotesChecked = 6;

struct FlipNotesEndToEndTest : JackFixture {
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

        auto& flips = dynamic_cast<Flip&>(*maker.type(TypeId::Flip));
        flips.Create();
        flips.at(0)->connectInput(FlipInstance::kSet, position("Clock-1"));
        flips.at(0)->setFeedBack(true);

        auto& keys = dynamic_cast<MIDIKey&>(*maker.type(TypeId::MIDIKey));
        keys.Create();
        keys.at(0)->connectInput(KeyNotes::kClock, position("Flip-1"));
        keys.at(0)->connectInput(KeyNotes::kNote, position("~  60"));
        keys.at(0)->connectInput(KeyNotes::kVelocity, position("~ 100"));

        maker.timers.Tempo = 200;
        maker.utilities.PatchFileName = dir.filePath(QStringLiteral("flip.vmp")).toStdString();
        EXPECT_TRUE(SavePatch(maker));
        return maker.utilities.PatchFileName;
    }
};

TEST_F(FlipNotesEndToEndTest, DISABLED_AFlipInFeedbackModePlaysANoteOnEverySecondClock) {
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
    for (int k = 1; k < kNotesChecked; ++k) {
        EXPECT_EQ(ons[k].bytes[1], 60);
        const Ms since = ons[k].at - ons[k - 1].at;
        EXPECT_NEAR(since.count(), kTicksPerNote * tick, tick) << "note " << k;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
