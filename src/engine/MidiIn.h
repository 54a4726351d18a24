#pragma once
#include "engine/MidiLimits.h"
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/MidiDeviceChoice.h"
#include "platform/MidiInputPort.h"

namespace veltmark {

class Engine;
class SettingsStore;

inline constexpr int kHeldVoices = 8;

// The four MIDI input ports: the device chosen for each, and what received MIDI does. The last values
// received are kept per ChannelSlot for the MIDI input modules and the user functions; received MIDI can
// also drive the tick (Slave), the composer's transport (remote receive) and the current snapshot
// (program change), and run the MIDI-input module pass for the kinds of message the options name.
//
// Threading: every member is used with the engine lock held; messages arrive on the backends' threads
// and wait in the ports' queues until OnMidiInput takes them.
class MidiIn {
public:
    explicit MidiIn(Engine& engine);

    // ---- the last values received, by ChannelSlot; they live as long as the program ------------------
    std::array<std::uint8_t, 128 * kChannelSlots> MidiInCC{};            // controller * 64 + slot
    std::array<std::uint8_t, 128 * kChannelSlots> MidiInPolyPressure{};  // note * 64 + slot
    std::array<std::uint8_t, kChannelSlots> MidiInProgram{};
    std::array<std::uint8_t, kChannelSlots> MidiInBend{};  // the most significant seven bits; 64 at start
    std::array<std::uint8_t, kHeldVoices * kChannelSlots> MidiInHeldNote{};      // voice * 64 + slot
    std::array<std::uint8_t, kHeldVoices * kChannelSlots> MidiInHeldVelocity{};  // voice * 64 + slot
    std::array<std::uint8_t, kChannelSlots> MidiInHeldMask{};  // bit v: voice v holds a note
    std::array<std::uint8_t, kChannelSlots> MidiInLastNote{};
    std::array<std::uint8_t, kChannelSlots> MidiInLastVelocity{};
    std::array<bool, kChannelSlots> MidiInNoteSeen{};

    // ---- received parameter numbers and their values ---------------------------------------------
    std::array<bool, kChannelSlots> ParamIsNRPN{};  // the last parameter MSB was control 99, not 101
    std::array<std::uint8_t, kChannelSlots> ParamMSB{};
    std::array<std::uint8_t, kChannelSlots> ParamLSB{};
    std::array<std::uint8_t, kChannelSlots> DataEntryMSB{};
    bool NRPNCaptureOn = false;
    bool RPNCaptureOn = false;
    // Starts keeping received NRPN (RPN) values; the table is made the first time.
    void CaptureNRPN();
    void CaptureRPN();
    // The last value received for the parameter: -8192..8191 after a data entry LSB, 0..127 after an MSB only.
    std::int16_t NRPNIn(int slot, int msb, int lsb) const;
    std::int16_t RPNIn(int slot, int msb, int lsb) const;
    // Forgets the value kept for the parameter.
    void ClearNRPNIn(int slot, int msb, int lsb);
    void ClearRPNIn(int slot, int msb, int lsb);

    // ---- options and lamps --------------------------------------------------------------------------
    bool SyncSlave = false;      // "MIDI Sync" is Slave: MIDI clock on input port 0 drives the tick
    bool RemoteReceive = false;  // "Remote Ctrl" is Receive
    bool RunPrgChg = false;      // "ProgChg -> Snapshots"
    std::int16_t RunPrgChgChan = 0;  // the ChannelSlot whose program changes choose snapshots
    bool MidiInActivity = false;     // lamp request
    std::array<bool, kMidiPorts> InputOpen{};
    MidiDeviceChoice devices;

    // The message kinds that run the module pass: 1 note-on, 2 note-off, 4 pitch bend, 8 control change,
    // 0x10 poly pressure, 0x20 data entry LSB, 0x40 data entry MSB.
    std::int16_t TriggerMask() const;

    // Called on a backend's thread with the port index whenever a message arrives, so that the clock
    // thread can take the engine lock and run OnMidiInput. Set it before any input opens.
    void setDataNotice(std::function<void(int port)> notice) { dataNotice_ = std::move(notice); }

    // Takes every message waiting on the port, in arrival order, and runs the module pass at most once.
    void OnMidiInput(int Index);
    // Takes the failures the ports reported; the clock calls it once a tick.
    void OnMidiInputErrors();

    // "MIDI Sync" 0 None, 1 Master, 2 Slave; the clocks restart in the new mode.
    void SetSyncMode(int option);
    // "Remote Ctrl" 0 None, 1 Send, 2 Receive.
    void SetRemoteMode(int option);

    void OpenMidiInputs();
    void CloseMidiInputs();
    void CloseMidiInput(int port);
    // As the output ports' operations of the same names.
    void ListMidiInDevices(const SettingsStore* saved);
    void RelistMidiInDevices(std::vector<std::string> names);
    void SaveMidiInPorts(SettingsStore& settings) const;
    void SelectMidiInDevice(int port, int index);
    int FindMidiInDevice(std::string_view name) const { return devices.find(name); }
    MidiInputPort& port(int index) { return ports_[index]; }

private:
    void dispatch(int port, const MidiMessage& message, int& kinds);
    void noteOn(int slot, std::uint8_t note, std::uint8_t velocity);
    void noteOff(int slot, std::uint8_t note);
    void controlChange(int slot, std::uint8_t control, std::uint8_t value, int& kinds);
    void storeParameter(int slot, std::int16_t value);
    void programChange(int slot, std::uint8_t program);
    bool openPort(int port);
    void OnMidiInputError(int port, const std::string& description);

    Engine& engine_;
    std::array<MidiInputPort, kMidiPorts> ports_;
    std::function<void(int)> dataNotice_;
    std::vector<std::int16_t> NRPNInTable;  // (slot * 128 + msb) * 128 + lsb
    std::vector<std::int16_t> RPNInTable;
};

}  // namespace veltmark
