#pragma once
#include <string>
#include <vector>

#include "platform/MidiBackend.h"

namespace veltmark {

// JACK MIDI on libjack. A device is another client's MIDI port, named "JACK: " and its full port name
// ("JACK: synth:midi_in"); each open port of the program is a JACK client of its own named clientName.
// Without a JACK server there are no devices.
class JackMidiBackend final : public MidiBackend {
public:
    static constexpr std::string_view kPrefix = "JACK: ";

    explicit JackMidiBackend(std::string clientName = "Veltmark");

    std::vector<std::string> outputDevices() override;
    std::vector<std::string> inputDevices() override;
    std::unique_ptr<MidiOutputConnection> openOutput(const std::string& device, const std::string& portName,
                                                     MidiOutputSignals& reports, std::string& error) override;
    std::unique_ptr<MidiInputConnection> openInput(const std::string& device, const std::string& portName,
                                                   MidiReceiver receiver, MidiErrorReceiver onError,
                                                   std::string& error) override;

private:
    std::string clientName_;
};

}  // namespace veltmark
