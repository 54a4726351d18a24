#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "engine/MidiDeviceChoice.h"
#include "engine/MidiOutRestart.h"
#include "platform/MidiOutputPort.h"

namespace veltmark {

class Engine;
class SettingsStore;

// The four MIDI output ports: the device chosen for each, every message the program sends (at once, or
// queued one latency ahead so that a tick's output leaves together at an even pace), the all-notes-off
// sequence, the tick's real-time bytes and the remote transport.
//
// Threading: every member is used with the engine lock held, except AllNotesOff, which takes the lock
// itself and must be called without it.
class MidiOut {
public:
    static constexpr std::chrono::milliseconds kKeysOffInterval{60};

    explicit MidiOut(Engine& engine);

    MidiOutRestartFlag MidiOutRestart;  // the next SendMIDI first restarts the output
    bool MidiOutMute = false;      // SendMIDI sends nothing (the all-notes-off button is down)
    bool SendBlocked = false;      // SendMIDI sends nothing (shut-down)
    std::array<bool, kMidiPorts> PortSent{};  // something was queued on the port during this tick
    bool MidiOutActivity = false;  // lamp request: a message went out
    bool TimingError = false;      // lamp request: queued output fell behind
    bool KeysOffPause = false;     // the all-keys-off sequence waits one more interval
    bool SyncMaster = false;       // "MIDI Sync" is Master: the tick sends MIDI clock on port 0
    bool RemoteSend = false;       // "Remote Ctrl" is Send
    // Per-port option words: 1 active sensing, 4 all notes off, 8 all keys off, 0x10 reset controls.
    std::array<std::int32_t, kMidiPorts> MIDIFlags{0x14, 0x14, 0x14, 0x14};
    MidiDeviceChoice devices;

    // Waits out one pause of the all-keys-off sequence; tests replace it.
    std::function<void(std::chrono::milliseconds)> keysOffWait;

    // Sends one short message on port 0..3, at once, or queued for OutTime when there is a latency, and
    // records it when recording. Data bytes are taken as seven bits.
    void SendMIDI(int Port, int msg, int Dat1, int Dat2, int track);
    // Sends a whole system-exclusive message (0xF0 .. 0xF7) at once on an open port, muted or not.
    void SendMIDISysEx(int Port, std::span<const std::uint8_t> Data);
    // Silences every open port as its option word asks; up to about two seconds per port with "All Keys
    // Off". Call it without the engine lock.
    void AllNotesOff();
    // The composer's transport to a slave: 131 Start, 137 Continue, 138 Stop, when "Remote Ctrl" is Send.
    void SendMidiRemote(int ModVal);
    // The tick's real-time bytes: MIDI clock and active sensing, or the filler byte on a port that got
    // nothing during a tick with latency on.
    void sendRealtimeBytes();

    void StartMIDI();
    void StopMIDI();
    void StartAllMIDI();
    void StopAllMIDI();

    // Lists the devices and gives each port its saved device, from port 3 down to 0; without saved
    // settings ("-m") every port gets "None Selected". A port whose saved device is absent waits for it.
    void ListMidiOutDevices(const SettingsStore* saved);
    // Takes the system's device list again (`names`, read without the engine lock): a port whose device
    // is gone closes and waits for it, a waiting port whose device is back opens it.
    void RelistMidiOutDevices(std::vector<std::string> names);
    // Each port's choice, also the device a port waits for, so a server that was down loses no choice.
    void SaveMidiOutPorts(SettingsStore& settings) const;
    void SelectMidiOutDevice(int port, int index);
    int FindMidiOutDevice(std::string_view name) const { return devices.find(name); }
    bool isOpen(int port) const { return ports_[port].isOpen(); }

    // Takes what the ports reported (errors, sent messages, falling behind); the clock calls it once a tick.
    void OnMidiOutputNotices();

private:
    void SendMIDINow(int port, int status, int data1, int data2);
    void restartOutput();
    void CloseMidiOutput(int port);
    bool openPort(int port);
    void OnMidiOutputError(int port, const std::string& description);
    void OnMidiOutputLate();
    void sendKeysOff(int port, int firstNote, int lastNote, int channel);
    void pauseKeysOff();

    Engine& engine_;
    std::array<MidiOutputPort, kMidiPorts> ports_;
};

}  // namespace veltmark
