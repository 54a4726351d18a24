/*
 * Sends the program's MIDI output on four ports and opens and closes each port's chosen device.
 * SendMIDI is the common path: it drops messages while muted or blocked, restarts the output first
 * when MidiOutRestart asks, then either queues the message for the host's OutDue time when a
 * latency is set or sends it at once, and passes channel messages to the recorder. The ports'
 * notices (sent, busy, late, error) come back through OnMidiOutputNotices, which sets the lamp
 * flags, KeysOffPause and the restart request. AllNotesOff is the only method here that takes the
 * engine lock itself, and it releases the lock during each pause.
 */
#include "engine/MidiOut.h"

#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "platform/SettingsStore.h"

namespace veltmark {
namespace {

// Client names given to the backend when each port opens, indexed by port.
constexpr std::array<std::string_view, kMidiPorts> kPortNames = {"Out A", "Out B", "Out C", "Out D"};

// "Reset Controls": reset all controllers, volume 112, sustain off, modulation off, in this order.
constexpr std::array<std::array<int, 2>, 4> kResetControls = {{{121, 0}, {7, 112}, {64, 0}, {1, 0}}};

// The composer's values and the transport bytes they send.
constexpr std::array<std::array<int, 2>, 3> kRemoteBytes = {{{131, 0xFA}, {137, 0xFB}, {138, 0xFC}}};

bool validPort(int port) { return port >= 0 && port < kMidiPorts; }

}  // namespace

MidiOut::MidiOut(Engine& engine)
    : keysOffWait([](std::chrono::milliseconds interval) { std::this_thread::sleep_for(interval); }),
      engine_(engine) {}

void MidiOut::SendMIDI(int Port, int msg, int Dat1, int Dat2, int track) {
    // Mute and shut-down drop the message before any restart is done, so a pending restart waits
    // for the next message that is allowed out.
    if (MidiOutMute || SendBlocked || !validPort(Port)) return;
    const ShortMessage message = ShortMessage::make(msg, Dat1, Dat2);
    // An empty message from make is neither sent nor recorded.
    if (message.empty()) return;
    if (MidiOutRestart) restartOutput();
    MidiOutputPort& port = ports_[Port];
    if (!port.isOpen()) return;
    // The low seven bits of Dat2 are passed to the queue, and on the immediate path a zero keeps
    // the activity lamp off; a note-on such as 0x90, 60, 0 does not light it.
    const int velocity = Dat2 & 0x7F;
    MidiHost& host = engine_.midiHost();
    if (host.Latency() != 0) {
        // PortSent tells sendRealtimeBytes that this port needs no filler byte this tick.
        if (port.queue(message, host.OutDue(), velocity)) PortSent[Port] = true;
    } else if (port.sendMadeAt(message, host.Now())) {
        if (velocity != 0) MidiOutActivity = true;
    } else {
        // A failed immediate send takes the ports' notices at once, so a port that reported an
        // error is closed now.
        OnMidiOutputNotices();
    }
    // System messages (status 0xF0 and up, such as clock 0xF8) are not recorded; a channel message
    // is recorded once the port is open, even if the send failed.
    if (message.status() < 0xF0) engine_.midiRecorder.Record(track, message);
}

void MidiOut::restartOutput() {
    // A restart asked for by a device choice or a clock start reopens every port; one asked for
    // only after a late notice re-arms the timing notices and keeps the ports open.
    if (MidiOutRestart.reopens()) {
        StopMIDI();
        StartMIDI();
    } else {
        for (MidiOutputPort& port : ports_) port.rearmTimingNotice();
    }
    // Assigning false also drops the timing request; the host's output time then starts again.
    MidiOutRestart = false;
    engine_.midiHost().RestartOutTime();
}

void MidiOut::SendMIDISysEx(int Port, std::span<const std::uint8_t> Data) {
    // Anything not framed by 0xF0 and 0xF7 is ignored; mute and SendBlocked are not checked here.
    if (!validPort(Port) || Data.size() < 2 || Data.front() != 0xF0 || Data.back() != 0xF7) return;
    if (ports_[Port].isOpen() && !ports_[Port].sendNow(Data)) OnMidiOutputNotices();
}

void MidiOut::SendMIDINow(int port, int status, int data1, int data2) {
    // There is no port check and no recording: the callers hold the lock and have already checked
    // that the port is open.
    ports_[port].sendNow(ShortMessage::make(status, data1, data2).view());
}

void MidiOut::AllNotesOff() {
    for (int p = 0; p < kMidiPorts; ++p) {
        std::int32_t flags = 0;
        {
            std::lock_guard lock(engine_.mutex);
            // Leaving the block through continue releases the lock and skips the whole port,
            // keys-off included.
            if (!ports_[p].isOpen()) continue;
            flags = MIDIFlags[p];
            ports_[p].reset();
            for (int c = 0; c < 16; ++c) {
                // Bit 4 sends All Notes Off (controller 123); bit 0x10 sends the reset controls
                // and then centres pitch bend (LSB 0, MSB 64, that is 8192).
                if (flags & 0x4) SendMIDINow(p, 0xB0 + c, 123, 0);
                if (flags & 0x10) {
                    for (const auto& [control, value] : kResetControls) SendMIDINow(p, 0xB0 + c, control, value);
                    SendMIDINow(p, 0xE0 + c, 0, 64);
                }
            }
        }
        // The lock has been released by now, so the clock thread can run between channels; each
        // sendKeysOff and each pause takes the lock again.
        if (!(flags & 0x8)) continue;
        // A synthesiser may drop a flood of note-offs, so they go out a channel at a time with a pause between.
        for (int c = 0; c < 16; ++c) {
            // Notes 32..96 go first on every channel, then 0..31 and 97..127; one 60 ms pause per
            // channel per pass gives 32 pauses, about two seconds per port.
            sendKeysOff(p, 32, 96, c);
            pauseKeysOff();
        }
        for (int c = 0; c < 16; ++c) {
            sendKeysOff(p, 0, 31, c);
            sendKeysOff(p, 97, 127, c);
            pauseKeysOff();
        }
    }
}

void MidiOut::sendKeysOff(int port, int firstNote, int lastNote, int channel) {
    std::lock_guard lock(engine_.mutex);
    // The port may have closed while the lock was free, so it is checked again for each batch.
    if (!ports_[port].isOpen()) return;
    for (int note = firstNote; note <= lastNote; ++note) SendMIDINow(port, 0x80 + channel, note, 0);
}

void MidiOut::pauseKeysOff() {
    bool again = false;
    do {
        {
            std::lock_guard lock(engine_.mutex);
            // Cleared before the wait, so only a busy notice taken after this interval makes the
            // loop wait again.
            KeysOffPause = false;
        }
        keysOffWait(kKeysOffInterval);
        std::lock_guard lock(engine_.mutex);
        OnMidiOutputNotices();  // a busy port asks for one more interval
        again = KeysOffPause;
    } while (again);
}

void MidiOut::SendMidiRemote(int ModVal) {
    if (!RemoteSend) return;
    // Goes through SendMIDI on port 0, so mute, queueing and a pending restart all apply; any
    // other ModVal sends nothing.
    for (const auto& [value, status] : kRemoteBytes)
        if (value == ModVal) SendMIDI(0, status, 0, 0, 0);
}

void MidiOut::sendRealtimeBytes() {
    const bool latency = engine_.midiHost().Latency() != 0;
    for (int p = 0; p < kMidiPorts; ++p) {
        if (!ports_[p].isOpen()) continue;
        // Clock goes only on port 0 in Master mode; active sensing follows bit 1 of each port's
        // option word.
        const bool clock = p == 0 && SyncMaster;
        const bool sensing = (MIDIFlags[p] & 0x1) != 0;
        if (clock || sensing) {
            if (clock) SendMIDI(0, 0xF8, 0, 0, 0);
            if (sensing) SendMIDI(p, 0xFE, 0, 0, 0);
        } else if (!PortSent[p] && latency) {
            // Keeps the output queue moving on a tick that sent nothing.
            SendMIDI(p, 0xF9, 0, 0, 0);
        }
    }
    // Cleared after the checks, so PortSent covers only the tick that has just ended.
    PortSent.fill(false);
}

bool MidiOut::openPort(int port) {
    std::string error;
    if (ports_[port].open(engine_.midiBackend(), devices.entry(devices.shown(port)), std::string(kPortNames[port]),
                          error))
        return true;
    OnMidiOutputError(port, error);
    return false;
}

void MidiOut::StartMIDI() {
    for (int p = 0; p < kMidiPorts; ++p) {
        // Ports without a device are skipped; an open port is started again instead of being
        // reopened.
        if (!devices.holdsDevice(p)) continue;
        if (ports_[p].isOpen())
            ports_[p].start();
        else
            openPort(p);
    }
    // Because this flag asks for a reopen, the next SendMIDI closes and reopens every port once;
    // its restartOutput calls StartMIDI again and then clears the flag.
    MidiOutRestart = true;
}

void MidiOut::StopMIDI() {
    for (int p = 0; p < kMidiPorts; ++p) CloseMidiOutput(p);
}

void MidiOut::StartAllMIDI() {
    StartMIDI();
    engine_.midiIn.OpenMidiInputs();
}

void MidiOut::StopAllMIDI() {
    StopMIDI();
    engine_.midiIn.CloseMidiInputs();
}

void MidiOut::CloseMidiOutput(int port) { ports_[port].close(); }

void MidiOut::SelectMidiOutDevice(int port, int index) {
    if (!validPort(port)) return;
    // Closed before the choice changes, even when the same device is chosen again.
    CloseMidiOutput(port);
    devices.show(port, index);
    if (!devices.holdsDevice(port)) return;
    for (int p = 0; p < kMidiPorts; ++p) {
        // A device is held by one port only: any other port showing the same entry is set to none
        // and closed.
        if (p != port && devices.shown(p) == devices.shown(port)) {
            devices.show(p, devices.noneIndex());
            CloseMidiOutput(p);
        }
    }
    if (!openPort(port)) return;
    MidiOutRestart = true;
    // When host flag 0x8 is set, a successful open also sets the timers' ResetPending.
    if (engine_.midiHost().SysFlags() & 0x8) engine_.timers.ResetPending = true;
}

void MidiOut::ListMidiOutDevices(const SettingsStore* saved) {
    devices.setDevices(engine_.midiBackend().outputDevices());
    // Going from port 3 down to 0 means that when two saved ports name one device, the lower port
    // keeps it.
    for (int p = kMidiPorts - 1; p >= 0; --p) {
        const std::string key = "MidiOutPort" + std::to_string(p);
        const std::string name = saved ? saved->value(key, kNoneSelected) : std::string(kNoneSelected);
        SelectMidiOutDevice(p, FindMidiOutDevice(name));
        devices.awaitAbsent(p, name);
    }
    // When port 0 ends up closed, the observer is asked to show the MIDI options.
    if (!ports_[0].isOpen()) engine_.observer().showMidiOptions();
}

void MidiOut::RelistMidiOutDevices(std::vector<std::string> names) {
    const std::array<bool, kMidiPorts> changed = devices.relist(std::move(names));
    for (int p = 0; p < kMidiPorts; ++p) {
        if (!changed[p]) continue;
        CloseMidiOutput(p);
        // A changed port is always closed, then reopened only if it now holds a device.
        if (devices.holdsDevice(p) && openPort(p)) MidiOutRestart = true;
    }
}

void MidiOut::SaveMidiOutPorts(SettingsStore& settings) const {
    for (int p = 0; p < kMidiPorts; ++p) settings.setValue("MidiOutPort" + std::to_string(p), devices.choice(p));
}

void MidiOut::OnMidiOutputNotices() {
    for (int p = 0; p < kMidiPorts; ++p) {
        MidiOutputNotices notices = ports_[p].takeNotices();
        if (notices.sent) MidiOutActivity = true;
        // A busy port makes pauseKeysOff wait one more interval.
        if (notices.busy) KeysOffPause = true;
        if (notices.late) OnMidiOutputLate();
        if (notices.error.empty()) continue;
        // A device lost while playing (a JACK server that stopped, say) shows on the timing lamp too.
        if (!MidiOutMute && !SendBlocked) TimingError = true;
        OnMidiOutputError(p, notices.error);
    }
}

void MidiOut::OnMidiOutputLate() {
    MidiOutRestart.askAfterTimingNotice();
    if (!MidiOutMute && !SendBlocked) TimingError = true;
    // While sending is blocked for shut-down, a late notice also calls SetUnloadWait on the host.
    if (SendBlocked) engine_.midiHost().SetUnloadWait();
}

// A port whose device failed is closed and shows "None Selected": the user hears of it once, and
// later messages to the port are dropped instead of reopening every port for each of them.
void MidiOut::OnMidiOutputError(int port, const std::string& description) {
    CloseMidiOutput(port);
    devices.show(port, devices.noneIndex());
    engine_.observer().midiDeviceError("MIDI Output Error", description);
}

}  // namespace veltmark
