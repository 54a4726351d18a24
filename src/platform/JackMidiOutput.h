#pragma once
#include <memory>
#include <string>

#include "platform/JackClient.h"
#include "platform/JackOutputQueue.h"
#include "platform/MidiBackend.h"

namespace veltmark {

// An output connection on a JACK client of its own: every message is written by the process callback at
// its own frame (JackOutputQueue), so a clock byte lands on the frame of the tick that made it.
class JackMidiOutput final : public MidiOutputConnection {
public:
    // Null, with a description, when the client, its port or the connection to devicePort fails.
    static std::unique_ptr<JackMidiOutput> open(const std::string& clientName, const std::string& portName,
                                                const std::string& devicePort, MidiOutputSignals& reports,
                                                std::string& error);
    ~JackMidiOutput() override;

    bool send(std::span<const std::uint8_t> message, std::string& error) override;
    bool placesInTime() const override { return true; }
    bool place(const ShortMessage& message, MidiClock::time_point due, bool notice, bool reportLate) override;
    void dropPlaced() override { queue_->dropPlaced(); }

private:
    JackMidiOutput(std::unique_ptr<JackClient> client, MidiOutputSignals& reports);
    static void process(jack_nframes_t frames, void* self);
    static void gone(void* self);

    std::unique_ptr<JackOutputQueue> queue_ = std::make_unique<JackOutputQueue>();
    std::unique_ptr<JackOutputTimeline> timeline_;
    MidiOutputSignals& signals_;
    jack_nframes_t lateFrames_ = 0;
    std::unique_ptr<JackClient> client_;
};

}  // namespace veltmark
