/*
 * Sends MIDI through JACK. Messages from send and place go into a JackOutputQueue along with the
 * frame their time maps to on the client's timeline. Each cycle, the process callback clears the
 * port buffer and lets the queue write what falls inside the cycle. What a cycle did is reported
 * through the atomic flags in the shared MidiOutputSignals, which also carry word that the server
 * has shut down.
 */
#include "platform/JackMidiOutput.h"

#include <jack/midiport.h>

#include "platform/MidiOutputPort.h"

namespace veltmark {
namespace {

// The MIDI buffer of the output port for the current cycle.
class PortBuffer final : public JackCycleBuffer {
public:
    explicit PortBuffer(void* buffer) : buffer_(buffer) {}
    std::uint8_t* reserve(jack_nframes_t offset, std::size_t size) override {
        return jack_midi_event_reserve(buffer_, offset, size);
    }
    std::size_t largestEvent() const override { return jack_midi_max_event_size(buffer_); }

private:
    void* buffer_;
};

}  // namespace

std::unique_ptr<JackMidiOutput> JackMidiOutput::open(const std::string& clientName, const std::string& portName,
                                                     const std::string& devicePort, MidiOutputSignals& reports,
                                                     std::string& error) {
    std::unique_ptr<JackClient> client = JackClient::open(clientName, portName, true, error);
    if (!client) return nullptr;
    std::unique_ptr<JackMidiOutput> output(new JackMidiOutput(std::move(client), reports));
    if (!output->client_->start(&JackMidiOutput::process, &JackMidiOutput::gone, output.get(), devicePort, error))
        return nullptr;
    return output;
}

// Members are initialised in declaration order, so timeline_ and lateFrames_ still read the client
// before client_ takes it over. lateFrames_ is the tolerance's count times the sample rate over
// 1000: at 48000 Hz, a count of 5 gives 240 frames.
JackMidiOutput::JackMidiOutput(std::unique_ptr<JackClient> client, MidiOutputSignals& reports)
    : timeline_(std::make_unique<JackOutputTimeline>(*client)),
      signals_(reports),
      lateFrames_(static_cast<jack_nframes_t>(client->sampleRate() * MidiOutputPort::kLateTolerance.count() / 1000)),
      client_(std::move(client)) {}

// Stopping first means no process callback reads the queue while the members are destroyed.
JackMidiOutput::~JackMidiOutput() { client_->stop(); }

bool JackMidiOutput::send(std::span<const std::uint8_t> message, std::string& error) {
    if (client_->gone()) {
        error = "The JACK server shut down.";
        return false;
    }
    const MidiClock::time_point now = MidiClock::now();
    // now serves as both the due time and the reference moment, so the message gets the frame of
    // this instant and is ordered among placed messages by it.
    if (queue_->sendAtOnce(message, timeline_->outputFrame(now, now))) return true;
    error = "The JACK output could not take a message of " + std::to_string(message.size()) + " bytes.";
    return false;
}

bool JackMidiOutput::place(const ShortMessage& message, MidiClock::time_point due, bool notice, bool reportLate) {
    // After the server went away the port hears of it through the gone signal; nothing is placed.
    if (client_->gone()) return true;
    return queue_->place(message, timeline_->outputFrame(due, MidiClock::now()), notice, reportLate);
}

void JackMidiOutput::process(jack_nframes_t frames, void* self) {
    auto* output = static_cast<JackMidiOutput*>(self);
    void* raw = jack_port_get_buffer(output->client_->port(), frames);
    // The port buffer is cleared every cycle, so only what the queue writes now goes out.
    jack_midi_clear_buffer(raw);
    PortBuffer buffer(raw);
    const JackOutputQueue::Outcome outcome =
        output->queue_->cycle(jack_last_frame_time(output->client_->client()), frames, output->lateFrames_, buffer);
    if (outcome.sent) output->signals_.sent.store(true, std::memory_order_relaxed);
    if (outcome.late) output->signals_.late.store(true, std::memory_order_relaxed);
    // A placed message that found no room in the queue shows up as the busy signal.
    if (outcome.dropped) output->signals_.busy.store(true, std::memory_order_relaxed);
}

void JackMidiOutput::gone(void* self) { static_cast<JackMidiOutput*>(self)->signals_.gone.store(true); }

}  // namespace veltmark
