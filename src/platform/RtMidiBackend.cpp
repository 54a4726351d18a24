/*
 * Lists and opens ALSA sequencer MIDI ports through RtMidi. A listing pairs each RtMidi port index
 * with a prefixed, de-duplicated display name. Opening makes a fresh listing and looks the name up
 * in it, so the index passed to openPort matches the ports present at that moment. The connections
 * collect RtMidi errors through an error callback into strings; a constructor can still throw
 * RtMidiError, which the open functions turn into error text. Input hands each message, stamped
 * with MidiClock::now(), to the receiver given at open.
 */
#include "platform/RtMidiBackend.h"

#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include "platform/MidiDeviceNames.h"

namespace veltmark {
namespace {

constexpr std::string_view kAlsaPrefix = "ALSA: ";

// index is the port number RtMidi used in the listing this entry came from, and is passed to
// openPort of the same kind.
struct Listed {
    unsigned index;
    std::string name;
};

// RtMidi reports failures through this callback instead of printing them or throwing.
void keepError(RtMidiError::Type type, const std::string& text, void* into) {
    // Debug warnings are dropped; any other error overwrites the text, so only the last error of a
    // call is kept.
    if (type != RtMidiError::DEBUG_WARNING) *static_cast<std::string*>(into) = text;
}

bool alsaSequencerPresent() { return ::access("/dev/snd/seq", R_OK | W_OK) == 0; }

template <class Rt>
void listAlsa(const std::string& client, std::vector<Listed>& into) {
    try {
        Rt probe(RtMidi::LINUX_ALSA, client);
        std::string ignored;
        probe.setErrorCallback(&keepError, &ignored);
        const unsigned count = probe.getPortCount();
        for (unsigned i = 0; i < count; ++i)
            into.push_back({i, std::string(kAlsaPrefix) + withoutAlsaAddress(probe.getPortName(i))});
    } catch (const RtMidiError&) {
        // A sequencer that cannot be reached has no devices.
    }
}

template <class Rt>
std::vector<Listed> listDevices(const std::string& client) {
    std::vector<Listed> listed;
    // The sequencer device is checked first, so a system without it gives an empty list instead of
    // trying to create an RtMidi client.
    if (alsaSequencerPresent()) listAlsa<Rt>(client, listed);
    std::vector<std::string> names;
    for (const Listed& l : listed) names.push_back(l.name);
    // The names are made unique as one list and copied back by position, so each entry keeps its
    // own index with its new name.
    numberDuplicateNames(names);
    for (std::size_t i = 0; i < listed.size(); ++i) listed[i].name = names[i];
    return listed;
}

// The first entry with exactly this name wins; on no match error is set and nullptr is returned.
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
    explicit RtOutput(const std::string& client) : out_(RtMidi::LINUX_ALSA, client) {
        out_.setErrorCallback(&keepError, &error_);
    }
    ~RtOutput() override { out_.closePort(); }

    bool open(unsigned index, const std::string& portName, std::string& error) {
        error_.clear();
        out_.openPort(index, portName);
        // openPort reports failure through the callback, not a return value, so success is judged
        // by isPortOpen; error_ was cleared so that an earlier message is not reported.
        if (out_.isPortOpen()) return true;
        error = error_.empty() ? "The MIDI output device could not be opened." : error_;
        return false;
    }

    bool send(std::span<const std::uint8_t> message, std::string& error) override {
        // An empty message, or one whose first byte the sequencer cannot carry (0xF4, say), is
        // treated as sent, so callers need not filter them.
        if (message.empty() || !RtMidiBackend::alsaCarries(message[0])) return true;
        error_.clear();
        out_.sendMessage(message.data(), message.size());
        // A non-empty error_ here means the callback reported a failure during this send.
        if (error_.empty()) return true;
        error = error_;
        return false;
    }

private:
    RtMidiOut out_;
    std::string error_;
};

class RtInput final : public MidiInputConnection {
public:
    RtInput(const std::string& client, MidiReceiver receiver, MidiErrorReceiver onError)
        : receiver_(std::move(receiver)), onError_(std::move(onError)), in_(RtMidi::LINUX_ALSA, client) {
        // Errors reach failed with this object, which decides between open and runtime reporting.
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
    // RtMidi's own delta time is ignored; the time is taken with MidiClock when the message
    // arrives.
    static void arrived(double, std::vector<unsigned char>* message, void* self) {
        if (message) static_cast<RtInput*>(self)->receiver_(*message, MidiClock::now());
    }
    static void failed(RtMidiError::Type type, const std::string& text, void* self) {
        auto* input = static_cast<RtInput*>(self);
        if (type == RtMidiError::DEBUG_WARNING) return;
        // Before the port is open, the error is kept for open to return; after that, it goes to
        // the caller's onError.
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
                                                                const std::string& portName,
                                                                MidiOutputSignals& /*reports*/, std::string& error) {
    // The list is read again on each open, so the index belongs to the ports present now.
    const std::vector<Listed> listed = listDevices<RtMidiOut>(clientName_);
    const Listed* found = findDevice(listed, device, error);
    // findDevice has already put the reason in error.
    if (!found) return nullptr;
    try {
        auto output = std::make_unique<RtOutput>(clientName_);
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
        auto input = std::make_unique<RtInput>(clientName_, std::move(receiver), std::move(onError));
        if (!input->open(found->index, portName, error)) return nullptr;
        return input;
    } catch (const RtMidiError& e) {
        error = e.getMessage();
        return nullptr;
    }
}

}  // namespace veltmark
