#pragma once
#include <string>
#include <vector>

#include "platform/JackMidiBackend.h"
#include "platform/RtMidiBackend.h"

namespace veltmark {

// The MIDI devices of the machine: those of the ALSA sequencer, then those of a running JACK server. A
// device's name says which system it belongs to ("ALSA: ", "JACK: "), so the names never clash.
class SystemMidiBackend final : public MidiBackend {
public:
    explicit SystemMidiBackend(const std::string& clientName = "Veltmark") : alsa_(clientName), jack_(clientName) {}

    std::vector<std::string> outputDevices() override;
    std::vector<std::string> inputDevices() override;
    std::unique_ptr<MidiOutputConnection> openOutput(const std::string& device, const std::string& portName,
                                                     MidiOutputSignals& reports, std::string& error) override;
    std::unique_ptr<MidiInputConnection> openInput(const std::string& device, const std::string& portName,
                                                   MidiReceiver receiver, MidiErrorReceiver onError,
                                                   std::string& error) override;

private:
    MidiBackend& systemOf(const std::string& device);

    RtMidiBackend alsa_;
    JackMidiBackend jack_;
};

}  // namespace veltmark
