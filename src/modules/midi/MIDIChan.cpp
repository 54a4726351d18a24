#include "modules/midi/MIDIChan.h"

#include "engine/Engine.h"

namespace veltmark {
namespace {

// The controllers of the inputs Volume, Breath, Foot and Expression.
constexpr std::array<std::array<int, 2>, 4> kControllers = {{{MIDIChanInstance::kVolume, 7},
                                                             {MIDIChanInstance::kBreath, 2},
                                                             {MIDIChanInstance::kFoot, 4},
                                                             {MIDIChanInstance::kExpression, 11}}};

}  // namespace

void MIDIChanInstance::Form_Load() {
    // A record never saved still has Top 0: a new instance, which introduces itself on its channel.
    Resend = rec().Top == 0;
}

void MIDIChanInstance::UpdateModule() {
    if (Resend || engine_.timers.ResetPending) {
        Resend = false;
        Last.fill(-1);
    }
    int v = 0;
    if (changed(kBank, v)) sendBank(v);
    if (changed(kAfterTouch, v)) out.send(0xD0, v, 0);
    for (const auto& [k, controller] : kControllers)
        if (changed(k, v)) out.send(0xB0, controller, v);
    if (changed(kPortamento, v)) sendPortamento(v);
}

bool MIDIChanInstance::changed(int k, int& value) {
    value = input(k);
    if (value == Last[k]) return false;
    Last[k] = static_cast<std::int16_t>(value);
    return true;
}

void MIDIChanInstance::sendBank(int bank) {
    // "SB Banks": the bank in controller 0 alone; otherwise bank select MSB 0 and the bank as LSB.
    if (engine_.timers.SysFlags & SysFlag::BankMSB) {
        out.send(0xB0, 0, bank);
    } else {
        out.send(0xB0, 0, 0);
        out.send(0xB0, 32, bank);
    }
    engine_.utilities.ChannelBank[out.slot()] = static_cast<std::int16_t>(bank);
    ShownBank = static_cast<std::int16_t>(bank);
}

// The switch (controller 65) is sent only when it changes: on before a time, off after the time 0.
void MIDIChanInstance::sendPortamento(int time) {
    if (time == 0) {
        out.send(0xB0, 5, 0);
        if (!PortamentoOn) return;
        out.send(0xB0, 65, 0);
        PortamentoOn = false;
        return;
    }
    if (!PortamentoOn) {
        out.send(0xB0, 65, 127);
        PortamentoOn = true;
    }
    out.send(0xB0, 5, time);
}

void MIDIChanInstance::chooseChannel(int slot) {
    MidiOutInstance::chooseChannel(slot);
    Resend = true;
}

}  // namespace veltmark
