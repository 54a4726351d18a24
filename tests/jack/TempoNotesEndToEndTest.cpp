// A tempo set by the patch through JACK: a Clock plays a Key Out at tempo 120, and a Tempo strobed by the
// Clock sets tempo 200; the notes after it come 6 ticks of tempo 200 apart.
#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/display/DisplayCatalog.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kNotesChecked = 6;

struct TempoNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;
};

TEST_F(TempoNotesEndToEndTest, ATempoModuleStrobedByTheClockSetsTheTempoTheNotesFollow) {
    PatchMaker patch;
    patch.clock("~   6");
    patch.counter("~  15");
    patch.keyOut("Clock-1", "Countr-1");
    auto& tempo = patch.add<Tempox>(TypeId::Tempox);
    tempo.connectInput(TempoxInstance::kTempo, patch.position("~ 100"));
    tempo.connectInput(TempoxInstance::kStrobe, patch.position("Clock-1"));
    patch.engine.modLists.PatchStoreAll();
    playTicked(patch.save(dir, "tempo.vmp", 120));
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    {
        std::lock_guard lock(engine.mutex);
        EXPECT_EQ(engine.timers.Tempo, 200);
    }
    const std::vector<TestClient::Arrival> notes = client.noteOns();
    ASSERT_GE(notes.size(), static_cast<std::size_t>(kNotesChecked));
    // From the second note on the tempo is 200: a tick of 12.5 ms, a step every 6 ticks (75 ms). Each note is
    // the count the Counter reached, so a message that a loaded JACK server drops does not shift the rest;
    // the time per step is taken over the whole run, as a single arrival may come a cycle late.
    using Ms = std::chrono::duration<double, std::milli>;
    int steps = 0;
    for (std::size_t k = 2; k < kNotesChecked; ++k) {
        steps = (notes[k].bytes[1] - notes[1].bytes[1] + 16) % 16;
        EXPECT_GE(steps, static_cast<int>(k) - 1) << k;
        EXPECT_NEAR(ticksBetween(notes[1], notes[k]), 6 * steps, 1) << k;
    }
    EXPECT_NEAR(Ms(notes[kNotesChecked - 1].at - notes[1].at).count() / steps, 75.0, 12.5);
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
