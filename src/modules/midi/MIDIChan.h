#pragma once
#include <array>
#include <cstdint>

#include "modules/midi/MidiFrame.h"

namespace veltmark {

// The record of Chan Out: connections and channel slot per snapshot.
struct ChanRecord : MidiRecord<7> {
    template <class IO>
    void visit(IO& io) {
        visitConnectionsAndChannel(io);
    }
};

// Chan Out: the channel-wide messages of one channel slot, each sent when its input changes and all again
// after a reset: bank select, channel pressure, volume (7), breath (2), foot (4), expression (11) and
// portamento (time 5, switch 65). The bank it selects is kept per slot in Utilities.ChannelBank, where the
// program names of MIDI Voice and MIDI Tone look it up.
class MIDIChanInstance final : public MidiOutInstance<ChanRecord> {
public:
    enum Input { kBank, kAfterTouch, kVolume, kBreath, kFoot, kExpression, kPortamento };
    // A new instance sends Volume and Expression at full, in every snapshot.
    static constexpr InputDecl kInputs[] = {
        {kBank, "Bank", " Bank ", "Bank Change", 0},
        {kAfterTouch, "AfTch", " AftrTch ", "After Touch", 1},
        {kVolume, "Volu", " Volume ", "CC#7: Volume", 2, Source::On, InputStart::EverySnapshot},
        {kBreath, "Breath", " BreathCt ", "CC#2: Breath Control", 3},
        {kFoot, "Foot", " FootCtl ", "CC#4: Foot Controler", 4},
        {kExpression, "Expres", " Expres ", "CC#11: Expression", 5, Source::On, InputStart::EverySnapshot},
        {kPortamento, "Porta", " Portam ", "CC#5 (value) & CC#65 (gate): Portamento", 6},
    };

    using MidiOutInstance::MidiOutInstance;

    bool Resend = false;  // the next update sends all seven messages
    // The value last sent per input; -1 sends the next value whatever it is.
    std::array<std::int16_t, kInputCount> Last{0, 0, 127, 0, 0, 127, 0};
    bool PortamentoOn = false;     // controller 65 was last sent as 127
    std::int16_t ShownBank = -1;   // the bank last selected, shown with its name; -1 before the first

    void Form_Load() override;
    void UpdateModule() override;
    // Recalls connections and channel slot; nothing is sent and the last values stay.
    void PatchChange() override { recallConnectionsAndChannel(); }
    void PatchStore() override { storeConnectionsAndChannel(); }
    // Also sends all seven messages on the new slot with the next update.
    void chooseChannel(int slot) override;

private:
    // Takes input k when it differs from the value last sent; false when it does not.
    bool changed(int k, int& value);
    void sendBank(int bank);
    void sendPortamento(int time);
};

using MIDIChan = ModuleType<MIDIChanInstance>;

}  // namespace veltmark
