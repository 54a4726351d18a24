/*
 * Maps the program's MIDI device names onto JACK ports. The device lists are the port names from
 * JackClient::devicePorts, each with kPrefix in front. Opening a device strips that prefix again
 * and hands the bare port name to JackMidiOutput or JackMidiInput, each of which opens a client of
 * its own under clientName_.
 */
#include "platform/JackMidiBackend.h"

#include "platform/JackClient.h"
#include "platform/JackMidiInput.h"
#include "platform/JackMidiOutput.h"

namespace veltmark {
namespace {

std::vector<std::string> devicesOf(const std::string& clientName, bool output) {
    std::vector<std::string> names;
    for (const std::string& port : JackClient::devicePorts(clientName, output))
        names.push_back(std::string(JackMidiBackend::kPrefix) + port);
    return names;
}

// The device's JACK port name; empty, with a description, when the name is not a JACK device's.
std::string portOf(const std::string& device, std::string& error) {
    // For example "JACK: synth:midi_in" yields "synth:midi_in"; a name without the prefix gives an
    // empty string, which the open methods take as failure.
    if (device.starts_with(JackMidiBackend::kPrefix)) return device.substr(JackMidiBackend::kPrefix.size());
    error = "The MIDI device \"" + device + "\" is not present.";
    return {};
}

}  // namespace

JackMidiBackend::JackMidiBackend(std::string clientName) : clientName_(std::move(clientName)) {}

std::vector<std::string> JackMidiBackend::outputDevices() { return devicesOf(clientName_, true); }

std::vector<std::string> JackMidiBackend::inputDevices() { return devicesOf(clientName_, false); }

std::unique_ptr<MidiOutputConnection> JackMidiBackend::openOutput(const std::string& device,
                                                                  const std::string& portName,
                                                                  MidiOutputSignals& reports, std::string& error) {
    const std::string port = portOf(device, error);
    // portOf has already put the reason in error.
    if (port.empty()) return nullptr;
    return JackMidiOutput::open(clientName_, portName, port, reports, error);
}

std::unique_ptr<MidiInputConnection> JackMidiBackend::openInput(const std::string& device, const std::string& portName,
                                                                MidiReceiver receiver, MidiErrorReceiver onError,
                                                                std::string& error) {
    const std::string port = portOf(device, error);
    if (port.empty()) return nullptr;
    return JackMidiInput::open(clientName_, portName, port, std::move(receiver), std::move(onError), error);
}

}  // namespace veltmark
