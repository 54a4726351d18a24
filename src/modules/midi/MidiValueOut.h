#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#include "modules/midi/MidiFrame.h"

// The MIDI outputs of one value: Pitch Bend, Poly Press Out and Ctrl Change Out. Each sends one channel
// message whenever its input's value differs from the value it sent last, and again on every update while
// a reset is pending; the panel's number (controller or key) goes with it as the first data byte.
namespace veltmark {

// The record of Pitch Bend: connection and channel slot per snapshot.
struct ValueOutRecord : MidiRecord<1> {
    template <class IO>
    void visit(IO& io) {
        visitConnectionsAndChannel(io);
    }
};

// The record of Poly Press Out and Ctrl Change Out: then the number (key or controller) per snapshot.
struct NumberedValueOutRecord : MidiRecord<1> {
    std::array<std::uint8_t, kSnapshots> Number{};

    template <class IO>
    void visit(IO& io) {
        visitConnectionsAndChannel(io);
        io.u8s(Number);
    }
};

// What tells the members apart (Kind): `kStatus`, the message's status; `kStartLastSent`, the value a new
// panel takes as sent last; `kInputs`, its one input. Pitch Bend starts on " mid (64)" with 63 as its last
// value, so that its first update sends the centre.
template <class R, class Kind>
class ValueOutInstance final : public MidiOutInstance<R> {
public:
    static constexpr bool kNumbered = std::is_same_v<R, NumberedValueOutRecord>;
    static constexpr const auto& kInputs = Kind::kInputs;

    using MidiOutInstance<R>::MidiOutInstance;

    std::int16_t LastSent = Kind::kStartLastSent;  // -1 sends the next value whatever it is
    std::uint8_t Number = 0;                        // the first data byte: controller or key; 0 for a bend

    void UpdateModule() override {
        if (this->engine_.timers.ResetPending) LastSent = -1;
        const std::uint8_t v = this->input(0);
        if (v == LastSent) return;
        LastSent = v;
        this->out.send(Kind::kStatus, Number, v);
    }

    // Recalls connection, channel slot and number; nothing is sent and the last value stays.
    void PatchChange() override {
        this->recallConnectionsAndChannel();
        if constexpr (kNumbered) Number = std::min<std::uint8_t>(this->rec().Number[this->snapshot()], 127);
    }
    void PatchStore() override {
        this->storeConnectionsAndChannel();
        if constexpr (kNumbered) this->rec().Number[this->snapshot()] = Number;
    }

    // The number box: a value 0..127 for the next message; nothing is sent now.
    void setNumber(std::uint8_t number)
        requires kNumbered
    {
        Number = std::min<std::uint8_t>(number, 127);
    }
};

}  // namespace veltmark
