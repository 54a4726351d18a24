// A sequence put through a Quantize on the major scale plays only major-scale notes: a Clock steps a
// Counter, the Counter a Step16 holding 60..75, the Quantize moves each stage onto the scale and a Key Out
// clocked by the Clock plays it through JACK to the test's client.
#include <QTemporaryDir>
#include <set>

#include "files/PatchWriter.h"
#include "jack/JackFixture.h"
#include "modules/Catalog.h"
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

        auto& quantizers = dynamic_cast<Qscale&>(*maker.type(TypeId::Qscale));
        quantizers.Create();
        quantizers.at(0)->connectInput(QscaleInstance::kValue, position("Step16-1"));
        quantizers.at(0)->connectInput(QscaleInstance::kScale, position("~   1"));

        auto& keys = dynamic_cast<MIDIKey&>(*maker.type(TypeId::MIDIKey));
        keys.Create();
        keys.at(0)->connectInput(KeyNotes::kClock, position("Clock-1"));
        keys.at(0)->connectInput(KeyNotes::kNote, position("Quant-1"));
        keys.at(0)->connectInput(KeyNotes::kVelocity, position("~ 100"));

        maker.timers.Tempo = 200;
        maker.utilities.PatchFileName = dir.filePath(QStringLiteral("quantized.vmp")).toStdString();
        EXPECT_TRUE(SavePatch(maker));
        return maker.utilities.PatchFileName;
    }
};

TEST_F(QuantizeNotesEndToEndTest, ASequenceThroughAMajorQuantizePlaysMajorScaleNotesOnly) {
    const std::string file = writePatch();
    playFile(file);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return client.inConnected() && client.settle(); }, kArrivalLimit));
    client.clearReceived();

    auto notesOn = [&] {
        std::vector<int> notes;
        for (const TestClient::Arrival& a : client.arrivals())
            if (a.bytes.size() == 3 && a.bytes[0] == 0x90 && a.bytes[2] != 0) notes.push_back(a.bytes[1]);
        return notes;
    };
    EXPECT_TRUE(waitUntil([&] { return notesOn().size() >= kNotesChecked; }, kArrivalLimit));
    {
        std::lock_guard lock(engine.mutex);
        engine.clock.StopTimers();
    }
    const std::vector<int> notes = notesOn();
    ASSERT_GE(notes.size(), kNotesChecked);
    // 60..75 on the major scale: 61 as 60, 63 as 64, 66 and 68 as 67, 70 as 69, 73 as 72, 75 as 76.
    const std::set<int> major = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76};
    for (int note : notes) EXPECT_TRUE(major.contains(note)) << "note " << note;
    EXPECT_GE(std::set<int>(notes.begin(), notes.end()).size(), 5u) << "the notes follow the stages";
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
