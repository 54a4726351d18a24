// A patch plays through a synthesiser, end to end: a module file written by the program, with a Step16
// that steps on every tick and a Key Out playing its stages, is loaded into a fresh engine whose clock runs
// on the real clock thread and whose MIDI goes through RtMidi to a JACK server; the test's JACK client is
// the synthesiser and checks the notes and when they come.
#include <QTemporaryDir>
#include <map>

#include "engine/SystemSources.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "jack/JackFixture.h"
#include "modules/Catalog.h"
#include "modules/midi/MIDIKey.h"
#include "modules/steps/Step.h"

namespace veltmark {
namespace {

using namespace test;

// The stages: a note on every even stage and 0 between, so that the Key Out's clock (the same output)
// rises on the even stages and falls on the odd ones. "~ Turbo" counts the ticks from the start of the run.
constexpr int kStages = 16;
int stageValue(int stage) { return stage % 2 == 0 ? 60 + stage : 0; }

struct NotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    // Writes the module file with the program's writer, from a patch built in an engine of its own. The
    // Key Out's velocity is "~ Run", so it is silent until the run starts; the file is saved stopped.
    std::string writePatch() {
        Engine maker;
        installModuleTypes(maker);
        ModLists& lists = maker.modLists;
        auto position = [&](std::string_view name) { return static_cast<std::int16_t>(lists.findSorted(name)); };

        auto& steps = dynamic_cast<Step<16>&>(*maker.type(TypeId::Step16));
        steps.Create();
        auto& step = *steps.at(0);
        for (int k = 0; k < kStages; ++k) step.setStageValue(k, std::to_string(stageValue(k)));
        step.connectInput(0, position("~ Turbo"));

        auto& keys = dynamic_cast<MIDIKey&>(*maker.type(TypeId::MIDIKey));
        keys.Create();
        auto& key = *keys.at(0);
        key.connectInput(KeyNotes::kClock, position("Step16-1"));
        key.connectInput(KeyNotes::kNote, position("Step16-1"));
        key.connectInput(KeyNotes::kVelocity, position("~ Run"));

        lists.ValueBus[Source::Run] = 0;
        maker.utilities.PatchFileName = dir.filePath(QStringLiteral("steps.vmp")).toStdString();
        EXPECT_TRUE(SavePatch(maker));
        return maker.utilities.PatchFileName;
    }
};

TEST_F(NotesEndToEndTest, ALoadedStepSequencerPlaysItsNotesThroughKeyOutOnTheTick) {
    const std::string file = writePatch();
    playFile(file);
    if (HasFatalFailure()) return;
    const auto tick = std::chrono::duration<double, std::milli>(2500.0 / engine.timers.ClockTempo);

    ASSERT_TRUE(outputCarries());
    // Before the run the Key Out plays nothing; its first falling clock ends the note 0 it never played.
    std::this_thread::sleep_for(10 * tick);
    client.clearReceived();

    Clock::time_point start;
    {
        std::lock_guard lock(engine.mutex);
        engine.modLists.ValueBus[Source::Run] = 127;
        start = Clock::now();
    }
    // Tick k of the run plays stage k: the note of an even stage on, the odd stage after it off.
    std::vector<Bytes> expected;
    for (int k = 0; k < kStages; ++k) {
        const int note = k % 2 == 0 ? stageValue(k) : stageValue(k - 1);
        expected.push_back(k % 2 == 0 ? Bytes{0x90, static_cast<std::uint8_t>(note), 127}
                                      : Bytes{0x80, static_cast<std::uint8_t>(note), 0});
    }
    EXPECT_TRUE(waitUntil([&] { return client.received().size() >= expected.size(); }, kArrivalLimit));
    {
        std::lock_guard lock(engine.mutex);
        engine.clock.StopTimers();
    }
    ASSERT_TRUE(client.settle());
    const std::vector<TestClient::Arrival> arrivals = client.arrivals();
    ASSERT_GE(arrivals.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(arrivals[k].bytes, expected[k]) << "tick " << k;

    // Each message comes on its own tick, give or take a tick: the JACK cycles (5.3 ms) and the clock
    // thread's wake-ups are the only slack.
    using Ms = std::chrono::duration<double, std::milli>;
    const Ms first = arrivals[0].at - start;
    EXPECT_GE(first.count(), 0.0);
    EXPECT_LE(first.count(), 2 * tick.count()) << "the first note comes on the first tick of the run";
    for (std::size_t k = 1; k < expected.size(); ++k) {
        const Ms since = arrivals[k].at - arrivals[0].at;
        EXPECT_NEAR(since.count(), k * tick.count(), tick.count()) << "tick " << k;
    }

    // The stop ends the note still sounding: every note that began has ended.
    std::map<int, int> sounding;
    for (const TestClient::Arrival& a : arrivals) {
        if (a.bytes.size() != 3) continue;
        if (a.bytes[0] == 0x90 && a.bytes[2] != 0) ++sounding[a.bytes[1]];
        if (a.bytes[0] == 0x80 && sounding[a.bytes[1]] > 0) --sounding[a.bytes[1]];
    }
    for (const auto& [note, count] : sounding) EXPECT_EQ(count, 0) << "note " << note << " hangs";
    // A server that missed its cycles ("XRun") drops their MIDI: its log tells that from a fault of ours.
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
