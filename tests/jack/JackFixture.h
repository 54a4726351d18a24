#pragma once
// What the JACK end-to-end tests share: a JACK server of the test's own (dummy driver, no sound card) under
// a name of its own, started for each test and stopped at its end; a small JACK client of the test on the
// other side of the program's ports; an engine whose MIDI goes to that server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/Engine.h"
#include "files/AuxFiles.h"
#include "files/PatchReader.h"
#include "modules/Catalog.h"
#include "platform/SystemMidiBackend.h"
#include "support/MidiTestHost.h"

namespace veltmark::test {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

inline constexpr auto kServerStartLimit = 10s;
inline constexpr auto kArrivalLimit = 5s;


// Waits, checking every few milliseconds, until done() holds; false when the limit passed first.
template <class Done>
bool waitUntil(Done done, Clock::duration limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The test's own JACK client: "vmtest:in" records what arrives and when, "vmtest:out" sends what it is
// given.
class TestClient {
public:
    // A message, the time of the process cycle that took it in (at most one cycle after it arrived) and
    // the number of MIDI clock bytes that came before it: the program's tick, when it sends MIDI clock.
    struct Arrival {
        Bytes bytes;
        Clock::time_point at;
        long tick;
    };

    bool open(const std::string& server) {
        jack_status_t status;
        client_ = jack_client_open("vmtest", jack_options_t(JackNoStartServer | JackServerName | JackUseExactName),
                                   &status, server.c_str());
        if (!client_) return false;
        in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client_, &TestClient::process, this);
        return in_ && out_ && jack_activate(client_) == 0;
    }
    void close() {
        if (client_) jack_client_close(client_);
        client_ = nullptr;
    }

    std::vector<Bytes> received() {
        std::lock_guard lock(mutex_);
        std::vector<Bytes> bytes;
        for (const Arrival& a : received_) bytes.push_back(a.bytes);
        return bytes;
    }
    std::vector<Arrival> arrivals() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // The note-ons with a velocity that arrived with the given status byte.
    std::vector<Arrival> noteOns(std::uint8_t status = 0x90) {
        std::vector<Arrival> ons;
        for (const Arrival& a : arrivals())
            if (a.bytes.size() == 3 && a.bytes[0] == status && a.bytes[2] != 0) ons.push_back(a);
        return ons;
    }
    void clearReceived() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }
    void send(std::vector<Bytes> messages) {
        std::lock_guard lock(mutex_);
        toSend_.insert(toSend_.end(), messages.begin(), messages.end());
    }
    bool inConnected() const { return jack_port_connected(in_) > 0; }
    bool outConnected() const { return jack_port_connected(out_) > 0; }
    // Lets a few process cycles pass, so that a new connection is part of the running graph.
    bool settle() {
        const long start = cycles_;
        return waitUntil([&] { return cycles_ > start + 3; }, kArrivalLimit);
    }

private:
    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<TestClient*>(arg);
        std::lock_guard lock(self->mutex_);
        void* in = jack_port_get_buffer(self->in_, frames);
        const jack_nframes_t count = jack_midi_get_event_count(in);
        const Clock::time_point now = Clock::now();
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, in, i) != 0 || event.size == 0) continue;
            self->received_.push_back({Bytes(event.buffer, event.buffer + event.size), now, self->clockBytes_});
            if (event.buffer[0] == 0xF8) ++self->clockBytes_;
        }
        void* out = jack_port_get_buffer(self->out_, frames);
        jack_midi_clear_buffer(out);
        for (const Bytes& m : self->toSend_) jack_midi_event_write(out, 0, m.data(), m.size());
        self->toSend_.clear();
        ++self->cycles_;
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;
    std::mutex mutex_;
    std::vector<Arrival> received_;
    std::vector<Bytes> toSend_;
    std::atomic<long> cycles_{0};
    long clockBytes_ = 0;
};

// Ticks from one arrival to a later one, counted by the MIDI clock bytes between them: exact to one tick
// (a tick's clock byte may go out before or after its notes) however late a loaded machine delivers
// the stream, where times are not.
inline long ticksBetween(const TestClient::Arrival& from, const TestClient::Arrival& to) { return to.tick - from.tick; }

struct JackFixture : ::testing::Test {
    std::string server = "veltmark-test-" + std::to_string(::getpid());
    std::string logPath = "/tmp/" + server + ".log";
    pid_t jackd = -1;
    TestClient client;
    Engine engine;
    MidiTestHost host;
    RecordingObserver observer;
    MapSettings settings;

    void SetUp() override {
        ::setenv("JACK_DEFAULT_SERVER", server.c_str(), 1);  // the program's JACK clients join this server
        startServer();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(client.open(server)) << "the test's JACK client could not join " << server;
        engine.setMidiBackend(std::make_unique<SystemMidiBackend>("Veltmark"));
        engine.setMidiHost(&host);
        engine.setObserver(&observer);
    }

    // Loads a module file written by the program, opens output port 0 on the test's client and starts the
    // clock; the caller checks HasFatalFailure().
    void playFile(const std::string& file) {
        std::lock_guard lock(engine.mutex);
        installModuleTypes(engine);
        engine.utilities.PatchFileName = file;
        LoadPatchSideFiles(engine, file);  // as the program opens a patch: the tables beside it first
        ASSERT_EQ(LoadPatch(engine), LoadOutcome::Loaded) << (observer.messages.empty() ? "" : observer.messages[0]);
        settings.values = {{"MidiOutPort0", "JACK: vmtest:in"}};
        engine.midiOut.ListMidiOutDevices(&settings);
        ASSERT_TRUE(engine.midiOut.isOpen(0)) << (observer.errors.empty() ? "" : observer.errors[0]);
        engine.clock.StartTimers();
    }

    // Plays a patch file with the program sending MIDI clock on the test's port, one byte a tick, so that
    // the test tells the tick of every note by the clock bytes before it (ticksBetween). What came before is
    // forgotten.
    void playTicked(const std::string& file) {
        {
            std::lock_guard lock(engine.mutex);
            engine.setMidiHost(nullptr);
            engine.midiOut.SyncMaster = true;
        }
        playFile(file);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitUntil([&] { return client.inConnected() && client.settle(); }, kArrivalLimit));
        client.clearReceived();
    }

    void stopClock() {
        std::lock_guard lock(engine.mutex);
        engine.clock.StopTimers();
    }

    // Waits until `count` note-ons arrived (or the arrival limit passed), stops the clock and gives the
    // note numbers of all that arrived, in order.
    std::vector<int> collectNotes(std::size_t count) {
        EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= count; }, kArrivalLimit));
        stopClock();
        std::vector<int> notes;
        for (const TestClient::Arrival& on : client.noteOns()) notes.push_back(on.bytes[1]);
        return notes;
    }

    // A new connection carries only once it is part of the running graph, and the program's first message
    // reopens its port: a controller goes out on output port 0 until the test's client has it, and what
    // came is forgotten.
    bool outputCarries() {
        const bool carries = waitUntil(
            [&] {
                {
                    std::lock_guard lock(engine.mutex);
                    engine.midiOut.SendMIDI(0, 0xB0, 0x77, 0, 0);
                }
                return client.inConnected() && client.settle() && !client.received().empty();
            },
            kArrivalLimit);
        client.clearReceived();
        return carries;
    }

    // The other way: the test's client sends a controller until arrived() holds on the program's side.
    template <class Arrived>
    bool inputCarries(Arrived arrived) {
        return waitUntil(
            [&] {
                client.send({{0xB0, 0x77, 1}});
                return client.outConnected() && client.settle() && arrived();
            },
            kArrivalLimit);
    }

    void TearDown() override {
        {
            // The clock thread may still be handling received MIDI under the lock.
            std::lock_guard lock(engine.mutex);
            engine.midiOut.StopAllMIDI();
        }
        client.close();
        stopServer();
        ::unlink(logPath.c_str());
    }

    void startServer() {
        // Asking before the server is up makes libjack complain on every try.
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
        jackd = ::fork();
        ASSERT_GE(jackd, 0) << "fork failed";
        if (jackd == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // no server outlives a crashed test
            const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(log, 1);
            ::dup2(log, 2);
            ::execlp("jackd", "jackd", "--no-realtime", "-n", server.c_str(), "-d", "dummy", "-r", "48000", "-p",
                     "256", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        const bool up = waitUntil(
            [&] {
                if (::waitpid(jackd, &status, WNOHANG) == jackd) return true;
                jack_status_t s;
                jack_client_t* probe = jack_client_open("vmprobe", jack_options_t(JackNoStartServer | JackServerName),
                                                        &s, server.c_str());
                if (!probe) return false;
                jack_client_close(probe);
                return true;
            },
            kServerStartLimit);
        if (up && WIFEXITED(status) && ::waitpid(jackd, nullptr, WNOHANG) != 0) {
            jackd = -1;
            ASSERT_NE(WEXITSTATUS(status), 127) << "jackd is not installed: scripts/deps.sh installs jackd2";
            GTEST_SKIP() << "the JACK server cannot run here:\n" << serverLog();
        }
        ASSERT_TRUE(up) << "the JACK server \"" << server << "\" did not answer within 10 s:\n" << serverLog();
    }

    void stopServer() {
        if (jackd <= 0) return;
        ::kill(jackd, SIGTERM);
        if (!waitUntil([&] { return ::waitpid(jackd, nullptr, WNOHANG) == jackd; }, 5s)) {
            ::kill(jackd, SIGKILL);
            ::waitpid(jackd, nullptr, 0);
        }
        jackd = -1;
    }

    std::string serverLog() const {
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

}  // namespace veltmark::test
