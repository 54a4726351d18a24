/*
 * Joins the alsa_ and jack_ backends into one. Device lists are alsa_'s names followed by jack_'s,
 * and opening sends the request to the backend chosen by the device name's prefix. The receivers,
 * error strings and reports pass through unchanged to that backend.
 */
#include "platform/SystemMidiBackend.h"

namespace veltmark {
namespace {

// first is taken by value and appended to, so the result keeps alsa_'s names ahead of jack_'s.
std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

std::vector<std::string> SystemMidiBackend::outputDevices() {
    return joined(alsa_.outputDevices(), jack_.outputDevices());
}

std::vector<std::string> SystemMidiBackend::inputDevices() { return joined(alsa_.inputDevices(), jack_.inputDevices()); }

MidiBackend& SystemMidiBackend::systemOf(const std::string& device) {
    // A name that starts with JackMidiBackend::kPrefix goes to jack_; any other, the empty name
    // included, goes to alsa_.
    if (device.starts_with(JackMidiBackend::kPrefix)) return jack_;
    return alsa_;
}

std::unique_ptr<MidiOutputConnection> SystemMidiBackend::openOutput(const std::string& device,
                                                                    const std::string& portName,
                                                                    MidiOutputSignals& reports, std::string& error) {
    return systemOf(device).openOutput(device, portName, reports, error);
}

std::unique_ptr<MidiInputConnection> SystemMidiBackend::openInput(const std::string& device,
                                                                  const std::string& portName, MidiReceiver receiver,
                                                                  MidiErrorReceiver onError, std::string& error) {
    return systemOf(device).openInput(device, portName, std::move(receiver), std::move(onError), error);
}

}  // namespace veltmark
