#pragma once
#include <jack/ringbuffer.h>
#include <semaphore.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/JackClient.h"
#include "platform/MidiBackend.h"

namespace veltmark {

// An input connection on a JACK client of its own. The process callback only copies each event and its
// frame into a lock-free ring; a thread of the connection hands them on, time-stamped from their frames,
// and reports the server going away.
class JackMidiInput final : public MidiInputConnection {
public:
    static constexpr std::size_t kRingBytes = 1 << 16;

    // Null, with a description, when the client, its port or the connection from devicePort fails.
    static std::unique_ptr<JackMidiInput> open(const std::string& clientName, const std::string& portName,
                                               const std::string& devicePort, MidiReceiver receiver,
                                               MidiErrorReceiver onError, std::string& error);
    ~JackMidiInput() override;

private:
    // Each event in the ring: its frame, its length, then its bytes.
    struct Header {
        jack_nframes_t frame;
        std::uint32_t length;
    };

    JackMidiInput(std::unique_ptr<JackClient> client, MidiReceiver receiver, MidiErrorReceiver onError);
    static void process(jack_nframes_t frames, void* self);
    static void gone(void* self);
    void deliver();

    MidiReceiver receiver_;
    MidiErrorReceiver onError_;
    jack_ringbuffer_t* ring_;
    sem_t arrived_;
    std::atomic<bool> stopping_{false};
    std::thread deliverer_;
    std::unique_ptr<JackClient> client_;
};

}  // namespace veltmark
