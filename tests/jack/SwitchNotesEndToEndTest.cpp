// A switch chooses the note: a Clock steps a Counter whose count selects a Switch2 between two notes, and a
// Key Out clocked by the same Clock plays what the switch passes, so the two notes play by turns. The patch
// is written by the program, loaded into an engine on the real clock thread, and played through JACK to the
// test's client.
#include <cmath>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/switch/Switch.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kNotesChecked = 6;
constexpr int kTicksPerRise = 6;  // duration code 6

struct SwitchNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    std::string writePatch() {
        PatchMaker patch;
        patch.clock("~   6");
        patch.counter("~  15");

        auto& sw = patch.add<Switch<2>>(TypeId::Switch2);
        sw.connectInput(0, patch.position("~  60"));
        sw.connectInput(1, patch.position("~  72"));
        sw.connectInput(SwitchInstance<2>::kSelect, patch.position("Countr-1"));

        patch.keyOut("Clock-1", "Switch02-1");
        return patch.save(dir, "switch.vmp");
    }
};

TEST_F(SwitchNotesEndToEndTest, ACountingSwitchPlaysItsTwoNotesByTurns) {
    playTicked(writePatch());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    const std::vector<TestClient::Arrival> ons = client.noteOns();
    ASSERT_GE(ons.size(), static_cast<std::size_t>(kNotesChecked));
    // Each rise of the clock counts once and plays the other note, so two notes an odd number of rises
    // apart differ and an even number (a note an overloaded server dropped between them) agree.
    for (int k = 0; k < kNotesChecked; ++k) {
        const int note = ons[k].bytes[1];
        EXPECT_TRUE(note == 60 || note == 72) << "note " << k << ": " << note;
        if (k == 0) continue;
        const long rises = std::lround(static_cast<double>(ticksBetween(ons[k - 1], ons[k])) / kTicksPerRise);
        EXPECT_EQ(note != ons[k - 1].bytes[1], rises % 2 == 1) << "note " << k << ", " << rises << " rises after";
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
