// MIDI from an expression: channel messages out through the engine's one output path, on the library's
// own recording track, and the last values the input ports received. Ports, channels and data bytes wrap
// to their bits, so no argument fails.
#include "engine/Engine.h"
#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

constexpr int kNoLsb = 9999;  // "no value": a whole signed number in the other byte, or no LSB sent
constexpr int kWholeLow = -4096;
constexpr int kWholeHigh = 4095;
constexpr int kWholeOffset = 8192;

int bits(double x, int mask) { return basic::toLong(x) & mask; }
int slotOf(const CallArgs& call) { return bits(call.args[0], 3) * 16 + bits(call.args[1], 15); }

void send(const CallArgs& call, int port, int status, int data1, int data2) {
    UserFunctions& uf = library(call);
    uf.engine.midiOut.SendMIDI(port, status, data1 & 127, data2 & 127, uf.UFTrack);
}

// Only channel messages go out: a system status (such as a reset to every device) is not sent.
double MIDIMsg(const CallArgs& call) {
    const int kind = bits(call.args[2], 0xF0);
    if (kind >= 0x80 && kind < 0xF0)
        send(call, bits(call.args[0], 3), kind | bits(call.args[1], 15), basic::toLong(call.args[3]),
             basic::toLong(call.args[4]));
    return 0.0;
}

template <int Kind>
double channelMessage(const CallArgs& call) {
    send(call, bits(call.args[0], 3), Kind | bits(call.args[1], 15), basic::toLong(call.args[2]),
         basic::toLong(call.args[3]));
    return 0.0;
}

double MIDICtrlIn(const CallArgs& call) {
    return library(call).engine.midiIn.MidiInCC[static_cast<std::size_t>(bits(call.args[2], 127) * 64 + slotOf(call))];
}

double MIDIPolyIn(const CallArgs& call) {
    return library(call)
        .engine.midiIn.MidiInPolyPressure[static_cast<std::size_t>(bits(call.args[2], 127) * 64 + slotOf(call))];
}

// The held voices are forgotten without a note-off.
double MIDIKeysOff(const CallArgs& call) {
    const int channel = basic::toInteger(call.args[1]) % 16;
    const int slot = basic::toLong(call.args[0] * 16 + channel) & 63;
    std::uint8_t& held = library(call).engine.midiIn.MidiInHeldMask[static_cast<std::size_t>(slot)];
    const int mask = held;
    held = 0;
    return mask;
}

// A whole signed number -4096..4095 as its two 7-bit bytes; false outside.
bool splitWhole(int whole, int& msb, int& lsb) {
    if (whole < kWholeLow || whole > kWholeHigh) return false;
    msb = (whole + kWholeOffset) / 128;
    lsb = (whole + kWholeOffset) % 128;
    return true;
}

double NRPNOut(const CallArgs& call) {
    int msp = basic::toInteger(call.args[2]);
    int lsp = basic::toInteger(call.args[3]);
    int msd = basic::toInteger(call.args[4]);
    int lsd = basic::toInteger(call.args[5]);
    if (msp == kNoLsb) {
        if (!splitWhole(lsp, msp, lsp)) return 0.0;
    } else {
        msp &= 127;
        lsp &= 127;
    }
    if (msd == kNoLsb) {
        if (!splitWhole(lsd, msd, lsd)) return 0.0;
    } else {
        msd &= 127;
    }
    const int port = bits(call.args[0], 3);
    const int status = 0xB0 | bits(call.args[1], 15);
    const bool nrpn = basic::toLong(call.args[6]) == 0;
    send(call, port, status, nrpn ? 99 : 101, msp);
    send(call, port, status, nrpn ? 98 : 100, lsp);
    send(call, port, status, 6, msd);
    if (lsd != kNoLsb) send(call, port, status, 38, lsd);
    return 0.0;
}

// The first call of a kind starts capturing that kind.
double NRPNIn(const CallArgs& call) {
    MidiIn& in = library(call).engine.midiIn;
    const int slot = slotOf(call);
    const int msb = bits(call.args[2], 127);
    const int lsb = bits(call.args[3], 127);
    const bool clear = call.args[5] != 0.0;
    if (basic::toLong(call.args[4]) == 0) {
        if (!in.NRPNCaptureOn) in.CaptureNRPN();
        const double value = in.NRPNIn(slot, msb, lsb);
        if (clear) in.ClearNRPNIn(slot, msb, lsb);
        return value;
    }
    if (!in.RPNCaptureOn) in.CaptureRPN();
    const double value = in.RPNIn(slot, msb, lsb);
    if (clear) in.ClearRPNIn(slot, msb, lsb);
    return value;
}

constexpr LibraryEntry kMidiFunctions[] = {
    fn("MIDIMsg(port,chan,msg,ctrl,val)", MIDIMsg),
    fn("MIDICtrl(port,chan,ctrl,val)", channelMessage<0xB0>),
    fn("MIDICtrlIn(port,chan,ctrl)", MIDICtrlIn),
    fn("MIDIPoly(port,chan,ctrl,val)", channelMessage<0xA0>),
    fn("MIDIPolyIn(port,chan,ctrl)", MIDIPolyIn),
    fn("MIDIKeysOff(port,chan)", MIDIKeysOff),
    fn("NRPNOut(port,chan,msp,lsp,msd,lsd=9999,rpn=0)", NRPNOut),
    fn("NRPNIn(port,chan,msp,lsp,rpn=0, val=0)", NRPNIn),
};

}  // namespace

std::span<const LibraryEntry> midiFunctions() { return kMidiFunctions; }

}  // namespace veltmark::userfunc
