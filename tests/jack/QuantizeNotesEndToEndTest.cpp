// A sequence put through a Quantize on the major scale plays only major-scale notes: a Clock steps a
// Counter, the Counter a Step16 holding 60..75, the Quantize moves each stage onto the scale and a Key Out
// clocked by the Clock plays it through JACK to the test's client.
#include <set>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/midi/MIDIKey.h"
#include "modules/process/Qscale.h"
#include "modules/steps/Step.h"

namespace veltmark {
namespace {

using namespace test;

constexpr std::size_t kNotesChecked = 12;

struct QuantizeNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    std::string writePatch() {
        PatchMaker patch;
        auto& clock = patch.add<veltmark::Clock>(TypeId::Clock);
        clock.connectInput(ClockInstance::kDuration, patch.position("~   6"));
        clock.connectInput(ClockInstance::kPercentOn, patch.position("~  50"));

        auto& counter = patch.add<Counter>(TypeId::Counter);
        counter.connectInput(CounterInstance::kClock, patch.position("Clock-1"));
        counter.connectInput(CounterInstance::kLimit, patch.position("~  15"));

        auto& steps = patch.add<Step<16>>(TypeId::Step16);
        for (int k = 0; k < 16; ++k) steps.setStageValue(k, std::to_string(60 + k));
        steps.connectInput(0, patch.position("Countr-1"));

        auto& quantize = patch.add<Qscale>(TypeId::Qscale);
        quantize.connectInput(QscaleInstance::kValue, patch.position("Step16-1"));
        quantize.connectInput(QscaleInstance::kScale, patch.position("~   1"));

        auto& key = patch.add<MIDIKey>(TypeId::MIDIKey);
        key.connectInput(KeyNotes::kClock, patch.position("Clock-1"));
        key.connectInput(KeyNotes::kNote, patch.position("Quant-1"));
        key.connectInput(KeyNotes::kVelocity, patch.position("~ 100"));
        return patch.save(dir, "quantized.vmp");
    }
};

TEST_F(QuantizeNotesEndToEndTest, ASequenceThroughAMajorQuantizePlaysMajorScaleNotesOnly) {
    playTicked(writePatch());
    if (HasFatalFailure()) return;
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    std::vector<int> notes;
    for (const TestClient::Arrival& a : client.noteOns()) notes.push_back(a.bytes[1]);
    ASSERT_GE(notes.size(), kNotesChecked);
    // 60..75 on the major scale: 61 as 60, 63 as 64, 66 and 68 as 67, 70 as 69, 73 as 72, 75 as 76.
    const std::set<int> major = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76};
    for (int note : notes) EXPECT_TRUE(major.contains(note)) << "note " << note;
    EXPECT_GE(std::set<int>(notes.begin(), notes.end()).size(), 5u) << "the notes follow the stages";
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
