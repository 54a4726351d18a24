#include "platform/RtMidiBackend.h"

#include <jack/jack.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <mutex>

#include "platform/MidiDeviceNames.h"

namespace veltmark {
namespace {

constexpr std::string_view kAlsaPrefix = "ALSA: ";
constexpr std::string_view kJackPrefix = "JACK: ";

struct Listed {
    RtMidi::Api api;
    unsigned index;
    std::string name;
};

// RtMidi reports failures through this callback instead of printing them or throwing.
void keepError(RtMidiError::Type type, const std::string& text, void* into) {
    if (type != RtMidiError::DEBUG_WARNING) *static_cast<std::string*>(into) = text;
}

bool alsaSequencerPresent() { return ::access("/dev/snd/seq", R_OK | W_OK) == 0; }

// Asked before RtMidi touches JACK, which would otherwise print its complaints about a missing server.
bool jackServerRunning() {
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
    });
    jack_status_t status;
    jack_client_t* probe = jack_client_open("veltmark-probe", JackNoStartServer, &status);
    if (!probe) return false;
    jack_client_close(probe);
    return true;
}

template <class Rt>
void listApi(RtMidi::Api api, const std::string& client, std::vector<Listed>& into) {
    try {
        Rt probe(api, client);
        std::string ignored;
        probe.setErrorCallback(&keepError, &ignored);
        const unsigned count = probe.getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            const std::string name = probe.getPortName(i);
            if (api == RtMidi::LINUX_ALSA)
                into.push_back({api, i, std::string(kAlsaPrefix) + withoutAlsaAddress(name)});
            else
                into.push_back({api, i, std::string(kJackPrefix) + name});
        }
    } catch (const RtMidiError&) {
        // A system that cannot be reached has no devices.
    }
}

template <class Rt>
std::vector<Listed> listDevices(const std::string& client) {
    std::vector<Listed> listed;
    if (alsaSequencerPresent()) listApi<Rt>(RtMidi::LINUX_ALSA, client, listed);
    if (jackServerRunning()) listApi<Rt>(RtMidi::UNIX_JACK, client, listed);
    std::vector<std::string> names;
    for (const Listed& l : listed) names.push_back(l.name);
    numberDuplicateNames(names);
    for (std::size_t i = 0; i < listed.size(); ++i) listed[i].name = names[i];
    return listed;
}

const Listed* findDevice(const std::vector<Listed>& listed, const std::string& device, std::string& error) {
    for (const Listed& l : listed)
        if (l.name == device) return &l;
    error = "The MIDI device \"" + device + "\" is not present.";
    return nullptr;
}

std::vector<std::string> namesOf(const std::vector<Listed>& listed) {
    std::vector<std::string> names;
    for (const Listed& l : listed) names.push_back(l.name);
    return names;
}

class RtOutput final : public MidiOutputConnection {
public:
    RtOutput(RtMidi::Api api, const std::string& client) : out_(api, client), alsa_(api == RtMidi::LINUX_ALSA) {
        out_.setErrorCallback(&keepError, &error_);
    }
    ~RtOutput() override { out_.closePort(); }

    bool open(unsigned index, const std::string& portName, std::string& error) {
        error_.clear();
        out_.openPort(index, portName);
        if (out_.isPortOpen()) return true;
        error = error_.empty() ? "The MIDI output device could not be opened." : error_;
        return false;
    }

    bool send(std::span<const std::uint8_t> message, std::string& error) override {
        if (message.empty() || (alsa_ && !RtMidiBackend::alsaCarries(message[0]))) return true;
        error_.clear();
        out_.sendMessage(message.data(), message.size());
        if (error_.empty()) return true;
        error = error_;
        return false;
    }

private:
    RtMidiOut out_;
    bool alsa_;
    std::string error_;
};

class RtInput final : public MidiInputConnection {
public:
    RtInput(RtMidi::Api api, const std::string& client, MidiReceiver receiver, MidiErrorReceiver onError)
        : receiver_(std::move(receiver)), onError_(std::move(onError)), in_(api, client) {
        in_.setErrorCallback(&RtInput::failed, this);
    }
    ~RtInput() override {
        in_.closePort();
        in_.cancelCallback();
    }

    bool open(unsigned index, const std::string& portName, std::string& error) {
        // Clock and transport bytes drive the program; active sensing only keeps a cable alive.
        in_.ignoreTypes(false, false, true);
        in_.setCallback(&RtInput::arrived, this);
        in_.openPort(index, portName);
        if (in_.isPortOpen()) {
            opened_ = true;
            return true;
        }
        error = openError_.empty() ? "The MIDI input device could not be opened." : openError_;
        return false;
    }

private:
    static void arrived(double, std::vector<unsigned char>* message, void* self) {
        if (message) static_cast<RtInput*>(self)->receiver_(*message);
    }
    static void failed(RtMidiError::Type type, const std::string& text, void* self) {
        auto* input = static_cast<RtInput*>(self);
        if (type == RtMidiError::DEBUG_WARNING) return;
        if (input->opened_)
            input->onError_(text);
        else
            input->openError_ = text;
    }

    MidiReceiver receiver_;
    MidiErrorReceiver onError_;
    std::string openError_;
    bool opened_ = false;
    RtMidiIn in_;  // last, so that it closes before the receivers go
};

}  // namespace

RtMidiBackend::RtMidiBackend(std::string clientName) : clientName_(std::move(clientName)) {}

bool RtMidiBackend::alsaCarries(unsigned char status) {
    return status != 0xF4 && status != 0xF5 && status != 0xF9 && status != 0xFD;
}

std::vector<std::string> RtMidiBackend::outputDevices() { return namesOf(listDevices<RtMidiOut>(clientName_)); }

std::vector<std::string> RtMidiBackend::inputDevices() { return namesOf(listDevices<RtMidiIn>(clientName_)); }

std::unique_ptr<MidiOutputConnection> RtMidiBackend::openOutput(const std::string& device,
                                                                const std::string& portName, std::string& error) {
    const std::vector<Listed> listed = listDevices<RtMidiOut>(clientName_);
    const Listed* found = findDevice(listed, device, error);
    if (!found) return nullptr;
    try {
        auto output = std::make_unique<RtOutput>(found->api, clientName_);
        if (!output->open(found->index, portName, error)) return nullptr;
        return output;
    } catch (const RtMidiError& e) {
        error = e.getMessage();
        return nullptr;
    }
}

std::unique_ptr<MidiInputConnection> RtMidiBackend::openInput(const std::string& device, const std::string& portName,
                                                              MidiReceiver receiver, MidiErrorReceiver onError,
                                                              std::string& error) {
    const std::vector<Listed> listed = listDevices<RtMidiIn>(clientName_);
    const Listed* found = findDevice(listed, device, error);
    if (!found) return nullptr;
    try {
        auto input = std::make_unique<RtInput>(found->api, clientName_, std::move(receiver), std::move(onError));
        if (!input->open(found->index, portName, error)) return nullptr;
        return input;
    } catch (const RtMidiError& e) {
        error = e.getMessage();
        return nullptr;
    }
}

}  // namespace veltmark
