// How exactly the program's MIDI lands in JACK's stream of frames: the clock sends MIDI clock on port 0
// and a Clock module plays a Key Out every sixteenth note, at 120 bpm, through a JACK server to a client
// of the test that notes the frame of every event. It prints how far each interval is from its ideal
// (1,000 frames a tick at 48 kHz) and fails only when the stream does not arrive, never on the figures:
// a loaded machine moves them.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "jack/JackFixture.h"
#include "modules/Catalog.h"
#include "modules/clocks/Clock.h"
#include "modules/midi/MIDIKey.h"
#include "platform/JackTimeline.h"

namespace veltmark {
namespace {

using namespace test;

constexpr double kFramesPerTick = 48000 * 2.5 / 120;  // 1,000
constexpr int kTicksPerNote = 6;                      // duration code 6
constexpr auto kPlayTime = 8s;

// A JACK client that notes the frame of every event arriving at "vmframes:in".
class FrameRecorder {
public:
    struct Event {
        jack_nframes_t frame;
        std::uint8_t status, data2;
    };

    bool open(const std::string& server) {
        jack_status_t status;
        client_ = jack_client_open("vmframes", jack_options_t(JackNoStartServer | JackServerName | JackUseExactName),
                                   &status, server.c_str());
        if (!client_) return false;
        in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        events_.reserve(100000);
        jack_set_process_callback(client_, &FrameRecorder::process, this);
        return in_ && jack_activate(client_) == 0;
    }
    ~FrameRecorder() {
        if (client_) jack_client_close(client_);
    }
    std::vector<Event> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<FrameRecorder*>(arg);
        void* in = jack_port_get_buffer(self->in_, frames);
        const jack_nframes_t first = jack_last_frame_time(self->client_);
        std::lock_guard lock(self->mutex_);
        for (jack_nframes_t i = 0, n = jack_midi_get_event_count(in); i < n; ++i) {
            jack_midi_event_t e;
            if (jack_midi_event_get(&e, in, i) == 0 && self->events_.size() < self->events_.capacity())
                self->events_.push_back({first + e.time, e.buffer[0], e.size > 2 ? e.buffer[2] : std::uint8_t{0}});
        }
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    std::mutex mutex_;
    std::vector<Event> events_;
};

// The errors in frames of the intervals between successive events against the ideal interval.
struct IntervalErrors {
    std::vector<double> errors;

    IntervalErrors(const std::vector<jack_nframes_t>& frames, double ideal) {
        for (std::size_t i = 1; i < frames.size(); ++i)
            errors.push_back(static_cast<double>(framesAfter(frames[i - 1], frames[i])) - ideal);
    }
    double shareWithin(double frames) const {
        const auto n = std::count_if(errors.begin(), errors.end(), [&](double e) { return std::abs(e) <= frames; });
        return errors.empty() ? 0 : 100.0 * static_cast<double>(n) / static_cast<double>(errors.size());
    }
    double largest() const {
        double m = 0;
        for (double e : errors) m = std::max(m, std::abs(e));
        return m;
    }
    void print(const std::string& what) const {
        std::cout << std::fixed << std::setprecision(1) << "  " << std::left << std::setw(34) << what
                  << std::right << std::setw(5) << errors.size() << " intervals, " << std::setw(5)
                  << shareWithin(1) << "% within +-1 frame, " << std::setw(5) << shareWithin(48)
                  << "% within +-1 ms, largest error " << largest() << " frames\n";
    }
};

struct ClockTimingEndToEndTest : JackFixture {
    FrameRecorder recorder;

    void buildPatch() {
        installModuleTypes(engine);
        ModLists& lists = engine.modLists;
        auto position = [&](std::string_view name) { return static_cast<std::int16_t>(lists.findSorted(name)); };
        auto& clocks = dynamic_cast<veltmark::Clock&>(*engine.type(TypeId::Clock));
        clocks.Create();
        clocks.at(0)->connectInput(ClockInstance::kDuration, position("~   6"));
        clocks.at(0)->connectInput(ClockInstance::kPercentOn, position("~  50"));
        auto& keys = dynamic_cast<MIDIKey&>(*engine.type(TypeId::MIDIKey));
        keys.Create();
        keys.at(0)->connectInput(KeyNotes::kClock, position("Clock-1"));
        keys.at(0)->connectInput(KeyNotes::kNote, position("~  60"));
        keys.at(0)->connectInput(KeyNotes::kVelocity, position("~ 100"));
    }
};

TEST_F(ClockTimingEndToEndTest, MidiClockAndKeyOutLandOnTheirFrames) {
    ASSERT_TRUE(recorder.open(server));
    engine.setMidiHost(nullptr);  // the engine's own clock gives each message the time of its tick
    std::cout << "MIDI clock and a Key Out at 120 bpm through JACK (48 kHz, 256-frame periods):\n";
    for (const std::int32_t latency : {0, 30}) {
        {
            std::lock_guard lock(engine.mutex);
            if (latency == 0) buildPatch();
            engine.timers.Tempo = 120;
            engine.timers.Latency = latency;
            settings.values = {{"MidiOutPort0", "JACK: vmframes:in"}};
            engine.midiOut.ListMidiOutDevices(&settings);
            ASSERT_TRUE(engine.midiOut.isOpen(0)) << (observer.errors.empty() ? "" : observer.errors[0]);
            engine.midiOut.SyncMaster = true;
            engine.clock.StartTimers();
        }
        const std::size_t before = recorder.events().size();
        std::this_thread::sleep_for(kPlayTime);
        {
            std::lock_guard lock(engine.mutex);
            engine.clock.StopTimers();
        }
        std::this_thread::sleep_for(100ms);  // what is still queued goes out
        std::vector<jack_nframes_t> clockBytes, notes;
        const std::vector<FrameRecorder::Event> events = recorder.events();
        for (std::size_t i = before; i < events.size(); ++i) {
            if (events[i].status == 0xF8) clockBytes.push_back(events[i].frame);
            if (events[i].status == 0x90 && events[i].data2 != 0) notes.push_back(events[i].frame);
        }
        // The first interval of each stream spans the start of the clock.
        if (!clockBytes.empty()) clockBytes.erase(clockBytes.begin());
        if (!notes.empty()) notes.erase(notes.begin());
        const std::string at = "latency " + std::to_string(latency) + " ms: ";
        IntervalErrors(clockBytes, kFramesPerTick).print(at + "MIDI clock");
        IntervalErrors(notes, kTicksPerNote * kFramesPerTick).print(at + "Key Out note-ons");
        EXPECT_GT(clockBytes.size(), 300u) << at << "the clock stream arrives";
        EXPECT_GT(notes.size(), 50u) << at << "the notes arrive";
    }
}

}  // namespace
}  // namespace veltmark
