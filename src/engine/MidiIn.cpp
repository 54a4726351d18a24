/*
 * Receives MIDI from four input ports and turns it into the state modules read per channel slot:
 * held notes, controllers, bend, pressure, programs and captured RPN/NRPN values. OnMidiInput
 * drains a port's queue through dispatch. Dispatch hands clock and transport bytes to the MidiHost
 * and channel messages to small handlers that gather a mask of kinds. If the mask meets the
 * trigger bits of the option word, one module pass runs. Device choice lives in the
 * MidiDeviceChoice list, while opening, closing and errors are handled here. A failing port is
 * closed, shown as None Selected and reported through the engine observer.
 */
#include "engine/MidiIn.h"

#include "engine/Engine.h"
#include "platform/SettingsStore.h"

namespace veltmark {
namespace {

constexpr std::array<std::string_view, kMidiPorts> kPortNames = {"In A", "In B", "In C", "In D"};
// One int16 for each slot, parameter MSB and LSB. The tables are allocated only when capture is
// first turned on, and the readers return 0 while they are empty.
constexpr std::size_t kParameterTableSize = std::size_t(kChannelSlots) * 128 * 128;

// Kind bits of the module pass.
constexpr int kNoteOn = 0x1, kNoteOff = 0x2, kBend = 0x4, kControl = 0x8, kPolyPressure = 0x10,
              kDataEntryLsb = 0x20, kDataEntryMsb = 0x40;

bool validPort(int port) { return port >= 0 && port < kMidiPorts; }

// Ordered by slot, then MSB, then LSB. For example, slot 2, MSB 1, LSB 5 gives (2*128+1)*128+5 =
// 32901.
std::size_t parameterIndex(int slot, int msb, int lsb) { return (std::size_t(slot) * 128 + msb) * 128 + lsb; }

}  // namespace

MidiIn::MidiIn(Engine& engine) : engine_(engine) {
    // Bend keeps only the data byte it received, so it starts at 64, the centre.
    MidiInBend.fill(64);
    for (int p = 0; p < kMidiPorts; ++p)
        ports_[p].setDataNotice([this, p] {
            if (dataNotice_) dataNotice_(p);
        });
}

void MidiIn::CaptureNRPN() {
    // The table is zeroed on the first capture and kept after that, so earlier captured values
    // survive.
    if (NRPNInTable.empty()) NRPNInTable.assign(kParameterTableSize, 0);
    NRPNCaptureOn = true;
}

void MidiIn::CaptureRPN() {
    if (RPNInTable.empty()) RPNInTable.assign(kParameterTableSize, 0);
    RPNCaptureOn = true;
}

std::int16_t MidiIn::NRPNIn(int slot, int msb, int lsb) const {
    return NRPNInTable.empty() ? 0 : NRPNInTable[parameterIndex(slot, msb, lsb)];
}

std::int16_t MidiIn::RPNIn(int slot, int msb, int lsb) const {
    return RPNInTable.empty() ? 0 : RPNInTable[parameterIndex(slot, msb, lsb)];
}

void MidiIn::ClearNRPNIn(int slot, int msb, int lsb) {
    if (!NRPNInTable.empty()) NRPNInTable[parameterIndex(slot, msb, lsb)] = 0;
}

void MidiIn::ClearRPNIn(int slot, int msb, int lsb) {
    if (!RPNInTable.empty()) RPNInTable[parameterIndex(slot, msb, lsb)] = 0;
}

std::int16_t MidiIn::TriggerMask() const {
    // Bits 16..22 of the option word pick the kinds that trigger the pass, and they line up with
    // the kind bits. For example, kControl 0x8 is bit 19.
    return static_cast<std::int16_t>((engine_.midiHost().SysFlags() >> 16) & 0x7F);
}

void MidiIn::OnMidiInput(int Index) {
    if (!validPort(Index)) return;
    int kinds = 0;
    MidiMessage message;
    while (ports_[Index].takeOldest(message)) dispatch(Index, message, kinds);
    if (kinds & TriggerMask()) engine_.modLists.MidiInTick();
}

void MidiIn::dispatch(int port, const MidiMessage& message, int& kinds) {
    const std::uint8_t s = message.status();
    const std::uint8_t d1 = message.data1() & 0x7F;
    const std::uint8_t d2 = message.data2() & 0x7F;
    // Slots number channels across ports; for example, port 1, channel 2 gives slot 18.
    const int slot = port * 16 + (s & 0x0F);
    MidiInActivity = true;

    if (SyncSlave && (s == 0xF8 || s == 0xF4)) {
        // Clock bytes do not count as input activity.
        MidiInActivity = false;
        // Only port 0 carries the clock of a master; the other ports' clock bytes are dropped.
        if (port == 0) {
            if (s == 0xF8)
                engine_.midiHost().OnTempoTick();
            else
                engine_.midiHost().ResetClocks();
        }
        return;
    }
    // Start, Continue and Stop are acted on only with remote receive on, and only from port 0.
    // Otherwise they fall through to the switch, which ignores them.
    if (RemoteReceive && (s == 0xFA || s == 0xFB || s == 0xFC)) {
        if (port != 0) return;
        MidiHost& host = engine_.midiHost();
        if (s == 0xFA) {
            // A peer that sends Start means "from the beginning": Stop/Reset rewinds, then Play.
            host.RemoteButtons(131);
            host.RemoteButtons(137);
        } else {
            // Continue (0xFB) presses Play and Stop (0xFC) presses Pause.
            host.RemoteButtons(s == 0xFB ? 137 : 138);
        }
        return;
    }
    switch (s & 0xF0) {
        case 0xC0:
            programChange(slot, d1);
            break;
        case 0xB0:
            controlChange(slot, d1, d2, kinds);
            break;
        case 0xA0:
            // Ordered by note: note 60 on slot 18 sits at 60 * kChannelSlots + 18.
            MidiInPolyPressure[d1 * kChannelSlots + slot] = d2;
            kinds |= kPolyPressure;
            break;
        case 0xE0:
            MidiInBend[slot] = d2;
            kinds |= kBend;
            break;
        case 0x90:
            kinds |= kNoteOn;
            // A note on with velocity 0 releases the note, as MIDI has it, though its kind bit
            // stays kNoteOn.
            if (d2 > 0)
                noteOn(slot, d1, d2);
            else
                noteOff(slot, d1);
            break;
        case 0x80:
            kinds |= kNoteOff;
            noteOff(slot, d1);
            break;
        default:
            break;  // channel pressure and system messages change nothing
    }
}

void MidiIn::noteOn(int slot, std::uint8_t note, std::uint8_t velocity) {
    // Takes the first free voice in the slot's mask. When all voices are held, the note is dropped
    // and the last note and velocity stay as they were.
    for (int v = 0; v < kHeldVoices; ++v) {
        if (MidiInHeldMask[slot] & (1 << v)) continue;
        MidiInHeldMask[slot] |= static_cast<std::uint8_t>(1 << v);
        MidiInHeldNote[v * kChannelSlots + slot] = note;
        MidiInHeldVelocity[v * kChannelSlots + slot] = velocity;
        MidiInLastNote[slot] = note;
        MidiInLastVelocity[slot] = velocity;
        MidiInNoteSeen[slot] = true;
        return;
    }
}

void MidiIn::noteOff(int slot, std::uint8_t note) {
    // Frees only the first held voice with this note, so a note held twice needs two note offs.
    for (int v = 0; v < kHeldVoices; ++v) {
        if ((MidiInHeldMask[slot] & (1 << v)) && MidiInHeldNote[v * kChannelSlots + slot] == note) {
            MidiInHeldMask[slot] &= static_cast<std::uint8_t>(~(1 << v));
            return;
        }
    }
}

void MidiIn::controlChange(int slot, std::uint8_t control, std::uint8_t value, int& kinds) {
    // Every controller value is kept, the parameter number controllers included.
    MidiInCC[control * kChannelSlots + slot] = value;
    kinds |= kControl;
    switch (control) {
        // 99 selects an NRPN and 101 an RPN. The LSB controllers 98 and 100 are treated alike, so
        // only the MSB controller decides the kind.
        case 99:
            ParamIsNRPN[slot] = true;
            ParamMSB[slot] = value;
            break;
        case 101:
            ParamIsNRPN[slot] = false;
            ParamMSB[slot] = value;
            break;
        case 98:
        case 100:
            ParamLSB[slot] = value;
            break;
        case 6:
            kinds |= kDataEntryMsb;
            DataEntryMSB[slot] = value;
            // Data entry MSB on its own stores its raw 0..127 value, and a following LSB
            // overwrites it.
            storeParameter(slot, value);
            break;
        case 38:
            kinds |= kDataEntryLsb;
            // Combines the LSB with the last MSB into a signed value centred on MSB 64. For
            // example, MSB 65 with LSB 10 gives 138, and MSB 0 with LSB 0 gives -8192.
            storeParameter(slot, static_cast<std::int16_t>((DataEntryMSB[slot] - 64) * 128 + value));
            break;
        default:
            break;
    }
}

void MidiIn::storeParameter(int slot, std::int16_t value) {
    const std::size_t at = parameterIndex(slot, ParamMSB[slot], ParamLSB[slot]);
    // A value is stored only while the matching capture is on, and turning capture on is what
    // allocates its table.
    if (ParamIsNRPN[slot] && NRPNCaptureOn)
        NRPNInTable[at] = value;
    else if (!ParamIsNRPN[slot] && RPNCaptureOn)
        RPNInTable[at] = value;
}

void MidiIn::programChange(int slot, std::uint8_t program) {
    MidiInProgram[slot] = program;
    Timers& timers = engine_.timers;
    // Only the chosen slot recalls snapshots, and a program equal to the current snapshot or past
    // the snapshot count is ignored.
    if (RunPrgChg && slot == RunPrgChgChan && program != timers.CurrentSnapshot && program < timers.SnapshotCount) {
        timers.CurrentSnapshot = program;
        engine_.midiHost().SetNewPatch();
    }
}

void MidiIn::SetSyncMode(int option) {
    // Option 1 makes the output the clock master, option 2 makes input follow an outside clock,
    // and any other value does neither. The clocks restart in every case.
    SyncSlave = option == 2;
    engine_.midiOut.SyncMaster = option == 1;
    engine_.midiHost().ResetClocks();
}

void MidiIn::SetRemoteMode(int option) {
    RemoteReceive = option == 2;
    engine_.midiOut.RemoteSend = option == 1;
}

bool MidiIn::openPort(int port) {
    std::string error;
    // Opens the device by the name of the entry the port shows. On failure, OnMidiInputError
    // closes the port, sets it to None Selected and reports the error.
    if (ports_[port].open(engine_.midiBackend(), devices.entry(devices.shown(port)), std::string(kPortNames[port]),
                          error)) {
        InputOpen[port] = true;
        return true;
    }
    OnMidiInputError(port, error);
    return false;
}

void MidiIn::OpenMidiInputs() {
    for (int p = 0; p < kMidiPorts; ++p)
        if (devices.holdsDevice(p) && !InputOpen[p]) openPort(p);
}

void MidiIn::CloseMidiInputs() {
    for (int p = 0; p < kMidiPorts; ++p)
        if (InputOpen[p]) CloseMidiInput(p);
}

void MidiIn::CloseMidiInput(int port) {
    ports_[port].close();
    InputOpen[port] = false;
}

void MidiIn::SelectMidiInDevice(int port, int index) {
    if (!validPort(port)) return;
    CloseMidiInput(port);
    devices.show(port, index);
    // Choosing None leaves the port closed.
    if (!devices.holdsDevice(port)) return;
    for (int p = 0; p < kMidiPorts; ++p) {
        // A device is open on one port only, so any other port showing it is switched to None and
        // closed.
        if (p != port && devices.shown(p) == devices.shown(port)) {
            devices.show(p, devices.noneIndex());
            CloseMidiInput(p);
        }
    }
    openPort(port);
}

void MidiIn::ListMidiInDevices(const SettingsStore* saved) {
    devices.setDevices(engine_.midiBackend().inputDevices());
    // Ports are restored from the last one down, so when two saved ports name the same device the
    // lower port keeps it. awaitAbsent then keeps a saved name the list lacks, so the port takes
    // that device later.
    for (int p = kMidiPorts - 1; p >= 0; --p) {
        const std::string key = "MidiInPort" + std::to_string(p);
        const std::string name = saved ? saved->value(key, kNoneSelected) : std::string(kNoneSelected);
        SelectMidiInDevice(p, FindMidiInDevice(name));
        devices.awaitAbsent(p, name);
    }
}

void MidiIn::RelistMidiInDevices(std::vector<std::string> names) {
    const std::array<bool, kMidiPorts> changed = devices.relist(std::move(names));
    for (int p = 0; p < kMidiPorts; ++p) {
        if (!changed[p]) continue;
        CloseMidiInput(p);
        // Only ports whose shown device changed are reopened, and a port now showing None stays
        // closed.
        if (devices.holdsDevice(p)) openPort(p);
    }
}

void MidiIn::SaveMidiInPorts(SettingsStore& settings) const {
    // choice also saves the name of a device the port waits for, so an absent device is kept
    // through a save.
    for (int p = 0; p < kMidiPorts; ++p) settings.setValue("MidiInPort" + std::to_string(p), devices.choice(p));
}

void MidiIn::OnMidiInputErrors() {
    for (int p = 0; p < kMidiPorts; ++p) {
        // Each port's pending error is taken once and handled the same way as a failed open.
        const std::string error = ports_[p].takeError();
        if (!error.empty()) OnMidiInputError(p, error);
    }
}

void MidiIn::OnMidiInputError(int port, const std::string& description) {
    CloseMidiInput(port);
    devices.show(port, devices.noneIndex());
    engine_.observer().midiDeviceError("MIDI Input Error", description);
}

}  // namespace veltmark
