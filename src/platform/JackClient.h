#pragma once
#include <jack/jack.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/JackTimeline.h"

namespace veltmark {

// One client of the program on the JACK server with one MIDI port of its own: the process callback, the
// connection to a device's port, and the notice that the server went away. Closing it (destroying it)
// ends the callbacks, also after the server has gone.
class JackClient final : public JackTimeBase {
public:
    // Runs on JACK's real-time thread once a cycle.
    using Process = void (*)(jack_nframes_t frames, void* context);
    // Runs on a thread of libjack when the server shuts down; it may only do what a signal handler may.
    using Gone = void (*)(void* context);

    // Null, with a description, when no server runs or the port cannot be made.
    static std::unique_ptr<JackClient> open(const std::string& clientName, const std::string& portName,
                                            bool output, std::string& error);
    // The full names ("client:port") of the MIDI ports that a port of the program could send to (output)
    // or receive from; empty without a server.
    static std::vector<std::string> devicePorts(const std::string& clientName, bool output);

    ~JackClient() override;
    JackClient(const JackClient&) = delete;
    JackClient& operator=(const JackClient&) = delete;

    // Starts the callbacks and connects the program's port with the device's port; false, with a
    // description, when the device's port is not there or refuses.
    bool start(Process process, Gone gone, void* context, const std::string& devicePort, std::string& error);
    // Ends the process callbacks; when it returns, none runs. The owner calls it before it takes apart
    // what the callbacks use.
    void stop();

    jack_client_t* client() const { return client_; }
    jack_port_t* port() const { return port_; }
    bool gone() const { return gone_.load(std::memory_order_acquire); }

    jack_time_t now() const override { return jack_get_time(); }
    jack_nframes_t framesAt(jack_time_t time) const override { return jack_time_to_frames(client_, time); }
    jack_time_t timeAt(jack_nframes_t frame) const override { return jack_frames_to_time(client_, frame); }
    jack_nframes_t periodFrames() const override { return period_.load(std::memory_order_relaxed); }
    jack_nframes_t sampleRate() const override { return rate_; }

private:
    JackClient(jack_client_t* client, jack_port_t* port, bool output);
    static void shutDown(jack_status_t, const char*, void* self);
    static int process(jack_nframes_t frames, void* self);
    static int periodChanged(jack_nframes_t frames, void* self);

    jack_client_t* client_;
    jack_port_t* port_;
    bool output_;
    Process process_ = nullptr;
    Gone onGone_ = nullptr;
    void* context_ = nullptr;
    bool active_ = false;
    std::atomic<bool> gone_{false};
    std::atomic<jack_nframes_t> period_{0};
    jack_nframes_t rate_;
};

}  // namespace veltmark
