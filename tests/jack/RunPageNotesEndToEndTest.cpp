// Run and Page sequencers on a played line: a Clock steps a Counter to 15 and round; the count picks the
// stage of a Run16 holding 60..75 and of a Page08 held on page 1, whose page holds 100..107; a Key Out for
// each plays on the Clock's beat. The patch is written by the program, loaded into an engine on the real
// clock thread and played through JACK to the test's client.
#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/pages/Page.h"
#include "modules/runs/Run.h"

namespace veltmark {
namespace {

using namespace test;

constexpr std::size_t kNotesChecked = 8;

struct RunPageNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    std::string writePatch() {
        PatchMaker patch;
        patch.clock("~   6");
        patch.counter("~  15");

        auto& run = patch.add<veltmark::Run<16>>(TypeId::Run16);
        auto& runs = dynamic_cast<veltmark::Run<16>&>(*patch.engine.type(TypeId::Run16));
        for (int k = 0; k < 16; ++k) run.StageValues[k] = runs.Recs[0].value(k, 0) = static_cast<std::uint8_t>(60 + k);
        run.connectInput(0, patch.position("Countr-1"));

        auto& page = patch.add<Page<8>>(TypeId::Page08);
        auto& pages = dynamic_cast<Page<8>&>(*patch.engine.type(TypeId::Page08));
        for (int k = 0; k < 8; ++k) pages.Recs[0].value(k, 1) = static_cast<std::uint8_t>(100 + k);
        page.connectInput(PageInstance<8>::kStage, patch.position("Countr-1"));
        page.connectInput(PageInstance<8>::kPage, patch.position("~   1"));

        patch.keyOut("Clock-1", "Run16-1");
        patch.keyOut("Clock-1", "Page08-1");
        return patch.save(dir, "runpage.vmp");
    }

    // The notes from low to high on any channel (each Key Out takes a channel of its own), in the order
    // they came.
    std::vector<int> notes(int low, int high) {
        std::vector<int> played;
        for (const TestClient::Arrival& a : client.arrivals())
            if (a.bytes.size() == 3 && (a.bytes[0] & 0xF0) == 0x90 && a.bytes[2] != 0 && a.bytes[1] >= low &&
                a.bytes[1] <= high)
                played.push_back(a.bytes[1]);
        return played;
    }
};

// Each sequencer climbs its stages one a beat: every note is the one after the note before it, round, or
// two after where an overloaded server dropped one.
TEST_F(RunPageNotesEndToEndTest, TheRunPlaysItsStagesInOrderAndThePageItsPage1) {
    playTicked(writePatch());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return notes(100, 107).size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    for (const auto& [low, stages] : {std::pair{60, 16}, std::pair{100, 8}}) {
        const std::vector<int> played = notes(low, low + stages - 1);
        ASSERT_GE(played.size(), kNotesChecked) << "from " << low;
        int steps = 0;
        for (std::size_t k = 1; k < played.size(); ++k) {
            const int step = (played[k] - played[k - 1] + stages) % stages;
            EXPECT_TRUE(step == 1 || step == 2) << "from " << low << ", note " << k << ": " << played[k];
            steps += step;
        }
        EXPECT_LE(steps, static_cast<int>(played.size()))  // at most one dropped note
            << "from " << low;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
