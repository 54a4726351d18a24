// The example patches shipped in data/examples are made by the functions below with the program's own
// writer; the test checks that the shipped files are exactly what they make (so a change of the format
// shows here), then loads each one and hears it play. VELTMARK_WRITE_EXAMPLES=1 writes them afresh.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/Engine.h"
#include "engine/SystemSources.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/midi/MIDIKey.h"
#include "modules/midi/MIDIKeyNum.h"
#include "modules/midi/MIDIKeyVel.h"
#include "modules/patterns/Gatex.h"
#include "modules/steps/Step.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"

namespace veltmark {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& path) {
    QFile f(QString::fromStdString(path.string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

// Builds a patch in a fresh engine with every built type; panels go left to right in one row.
struct PatchMaker {
    Engine engine;
    int column = 0;

    PatchMaker() {
        installModuleTypes(engine);
        engine.utilities.UserName = "Anonymous";  // no page lock: every user may change an example
    }
    std::int16_t pos(std::string_view name) { return static_cast<std::int16_t>(engine.modLists.findSorted(name)); }
    std::int16_t constant(int n) { return pos(systemSourceName(Source::Constant0 + n)); }
    template <class Type>
    auto& create(TypeId id) {
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        int i = 0;
        while (i < type.slotCount() && type.Recs[i].live()) ++i;
        type.Create();
        auto& instance = *type.at(i);
        instance.Left = 300 + 2400 * column++;
        instance.Top = 300;
        return instance;
    }
    // The file as the program's Save writes it.
    Bytes image() {
        engine.timers.Tempo = 120;
        const QTemporaryDir dir;
        engine.utilities.PatchFileName = dir.filePath(QStringLiteral("example.vmp")).toStdString();
        EXPECT_TRUE(SavePatch(engine));
        return readFile(engine.utilities.PatchFileName);
    }
};

// A Clock steps a Counter through 16 stages of a Step16, whose notes a Key Out plays on each beat.
Bytes clockedSteps() {
    PatchMaker m;
    auto& clock = m.create<Clock>(TypeId::Clock);
    clock.connectInput(ClockInstance::kDuration, m.constant(6));
    clock.connectInput(ClockInstance::kPercentOn, m.constant(50));
    auto& counter = m.create<Counter>(TypeId::Counter);
    counter.connectInput(CounterInstance::kClock, m.pos("Clock-1"));
    counter.connectInput(CounterInstance::kLimit, m.constant(15));
    auto& steps = m.create<Step<16>>(TypeId::Step16);
    const int melody[16] = {60, 63, 67, 70, 72, 70, 67, 63, 58, 62, 65, 68, 70, 68, 65, 62};
    for (int k = 0; k < 16; ++k) steps.setStageValue(k, std::to_string(melody[k]));
    steps.connectInput(0, m.pos("Countr-1"));
    auto& keys = m.create<MIDIKey>(TypeId::MIDIKey);
    keys.connectInput(KeyNotes::kClock, m.pos("Clock-1"));
    keys.connectInput(KeyNotes::kNote, m.pos("Step16-1"));
    keys.connectInput(KeyNotes::kVelocity, m.constant(100));
    return m.image();
}

// A Clock steps a Counter through a 16-stage pattern whose gate plays a drum note on channel 1.
Bytes gatePattern() {
    PatchMaker m;
    auto& clock = m.create<Clock>(TypeId::Clock);
    clock.connectInput(ClockInstance::kDuration, m.constant(6));
    clock.connectInput(ClockInstance::kPercentOn, m.constant(50));
    auto& counter = m.create<Counter>(TypeId::Counter);
    counter.connectInput(CounterInstance::kClock, m.pos("Clock-1"));
    counter.connectInput(CounterInstance::kLimit, m.constant(15));
    auto& pattern = m.create<Gatex<16>>(TypeId::Gatex16);
    for (int stage : {0, 3, 6, 8, 10, 12, 14}) pattern.setStep(stage, true);
    pattern.connectInput(GatexInstance<16>::kStageInput, m.pos("Countr-1"));
    auto& keys = m.create<MIDIKey>(TypeId::MIDIKey);
    keys.connectInput(KeyNotes::kClock, m.pos("Pattern16-1"));
    keys.connectInput(KeyNotes::kNote, m.constant(36));
    keys.connectInput(KeyNotes::kVelocity, m.constant(110));
    return m.image();
}

// Notes played on MIDI input port A come out of port A: Key Number and Key Velocity of the first held
// voice feed a Key Out, the velocity doubling as its clock.
Bytes keyThru() {
    PatchMaker m;
    auto& number = m.create<MIDIKeyNum>(TypeId::MIDIKeyNum);
    number.setVoice(1);
    auto& velocity = m.create<MIDIKeyVel>(TypeId::MIDIKeyVel);
    velocity.setVoice(1);
    auto& keys = m.create<MIDIKey>(TypeId::MIDIKey);
    keys.connectInput(KeyNotes::kClock, m.pos("KeyVel-1"));
    keys.connectInput(KeyNotes::kNote, m.pos("KeyNum-1"));
    keys.connectInput(KeyNotes::kVelocity, m.pos("KeyVel-1"));
    return m.image();
}

struct Example {
    const char* file;
    Bytes (*make)();
};

const Example kExamples[] = {
    {"Clocked Steps.vmp", clockedSteps},
    {"Gate Pattern.vmp", gatePattern},
    {"Key Thru.vmp", keyThru},
};

std::filesystem::path examplesFolder() { return std::filesystem::path(VELTMARK_DATA) / "examples"; }

TEST(ExamplePatches, TheShippedFilesAreWhatTheMakersWrite) {
    const bool write = std::getenv("VELTMARK_WRITE_EXAMPLES") != nullptr;
    if (write) std::filesystem::create_directories(examplesFolder());
    for (const Example& e : kExamples) {
        const Bytes made = e.make();
        ASSERT_FALSE(made.empty()) << e.file;
        if (write) {
            QFile f(QString::fromStdString((examplesFolder() / e.file).string()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << e.file;
            f.write(reinterpret_cast<const char*>(made.data()), static_cast<qint64>(made.size()));
        }
        EXPECT_EQ(readFile(examplesFolder() / e.file), made)
            << e.file << " is stale: run the test with VELTMARK_WRITE_EXAMPLES=1 to make it again";
    }
}

// An engine with output port A on "Out 0" and input port A on "Keys", which loads one example.
struct ExampleEngine : test::ManualEngine {
    test::RecordingObserver observer;
    LoopbackMidiBackend& backend = test::openLoopbackOutputs(engine, 1);

    explicit ExampleEngine(const char* file) {
        engine.setObserver(&observer);
        installModuleTypes(engine);
        backend.addDevice("Keys");
        test::MapSettings saved;
        saved.values["MidiInPort0"] = "Keys";
        engine.midiIn.ListMidiInDevices(&saved);
        engine.utilities.PatchFileName = (examplesFolder() / file).string();
        EXPECT_EQ(LoadPatch(engine), LoadOutcome::Loaded) << file;
        EXPECT_TRUE(observer.messages.empty()) << file;
        engine.clock.StartTimers();
        backend.clearSent(test::outName(0));
    }
    // The note-ons port A was sent since the last call, as their note numbers.
    std::vector<int> notesPlayed() {
        std::vector<int> notes;
        for (const MidiMessage& m : backend.sentMessages(test::outName(0)))
            if (m.bytes.size() == 3 && m.bytes[0] == 0x90 && m.bytes[2] != 0) notes.push_back(m.bytes[1]);
        backend.clearSent(test::outName(0));
        return notes;
    }
};

TEST(ExamplePatches, TheClockedExamplesPlayTheirNotesOnPortA) {
    struct Case {
        const char* file;
        std::vector<int> firstNotes;
    } cases[] = {
        {"Clocked Steps.vmp", {63, 67, 70, 72}},  // the counter steps on the rise that plays
        {"Gate Pattern.vmp", {36, 36, 36, 36}},
    };
    for (const Case& c : cases) {
        ExampleEngine example(c.file);
        example.ticks(16 * 6 * 2);
        std::vector<int> notes = example.notesPlayed();
        ASSERT_GE(notes.size(), c.firstNotes.size()) << c.file;
        notes.resize(c.firstNotes.size());
        EXPECT_EQ(notes, c.firstNotes) << c.file;
    }
}

TEST(ExamplePatches, KeyThruPlaysWhatComesInOnPortA) {
    ExampleEngine example("Key Thru.vmp");
    example.ticks(2);
    const std::uint8_t noteOn[] = {0x90, 64, 90};
    ASSERT_TRUE(example.backend.receive("Keys", noteOn));
    example.ticks(2);
    EXPECT_EQ(example.notesPlayed(), std::vector<int>{64});
}

}  // namespace
}  // namespace veltmark
