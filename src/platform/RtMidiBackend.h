#pragma once
#include <string>
#include <vector>

#include "platform/MidiBackend.h"

namespace veltmark {

// The ALSA sequencer, through RtMidi. Device names start with "ALSA: " and leave out ALSA's client and
// port numbers, which change from run to run. Without /dev/snd/seq it simply lists no devices.
class RtMidiBackend final : public MidiBackend {
public:
    explicit RtMidiBackend(std::string clientName = "Veltmark");

    std::vector<std::string> outputDevices() override;
    std::vector<std::string> inputDevices() override;
    std::unique_ptr<MidiOutputConnection> openOutput(const std::string& device, const std::string& portName,
                                                     MidiOutputSignals& reports, std::string& error) override;
    std::unique_ptr<MidiInputConnection> openInput(const std::string& device, const std::string& portName,
                                                   MidiReceiver receiver, MidiErrorReceiver onError,
                                                   std::string& error) override;

    // True when the ALSA sequencer can carry a message with this status byte. It has no event for the
    // undefined system bytes 0xF4, 0xF5, 0xF9 and 0xFD, so those are left out.
    static bool alsaCarries(unsigned char status);

private:
    std::string clientName_;
};

}  // namespace veltmark
