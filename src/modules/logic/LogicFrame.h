#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

#include "modules/InputFrame.h"
#include "modules/clocks/ClockFrame.h"

// What the logic types share: the gate values, the edge that starts unarmed, and the rules of the types
// with a memory, kept apart from the instances so that their tables test without an engine.
namespace veltmark::logic {

// The gate values of the family: a logic output is either of them.
inline constexpr std::uint8_t kGateOff = 0;
inline constexpr std::uint8_t kGateOn = 127;
// At the Gates clock only, this value fires on every update.
inline constexpr std::uint8_t kEveryUpdateClock = 126;
// A settings byte of a record means ticked only at this value; any other byte a file holds is kept as
// stored and reads as clear.
inline constexpr std::uint8_t kTicked = 1;
// Invert and Mask act on the seven bits of a stored pattern; an eighth bit from a file stays stored.
inline constexpr std::uint8_t kPatternBits = 127;
// GHold's steps outside Turbo: the divider of a 32nd note.
inline constexpr int kThirtySecondCode = 3;

constexpr bool ticked(std::uint8_t setting) { return setting == kTicked; }
constexpr std::uint8_t tick(bool on) { return on ? kTicked : 0; }

constexpr std::uint8_t gate(bool on) { return on ? kGateOn : kGateOff; }

// Shifts or rotates within 7 bits. Amounts above 7 act as 7: a full turn when rotating, nothing left
// when shifting.
constexpr std::uint8_t shift7(std::uint8_t value, std::uint8_t amount, bool left, bool rotate) {
    const unsigned x = value & 127u;
    const unsigned n = std::min<unsigned>(amount, 7u);
    const unsigned ahead = left ? (x << n) & 127u : x >> n;
    if (!rotate) return static_cast<std::uint8_t>(ahead);
    const unsigned wrapped = left ? x >> (7u - n) : (x << (7u - n)) & 127u;
    return static_cast<std::uint8_t>(ahead | wrapped);
}

// Gate k of the list weighs 2^k when it is non-zero.
constexpr std::uint8_t gateBits(std::span<const std::uint8_t> gates) {
    unsigned bits = 0;
    for (std::size_t k = 0; k < gates.size(); ++k)
        if (gates[k] != 0) bits |= 1u << k;
    return static_cast<std::uint8_t>(bits);
}

// The Gates clock: a rise fires, and so does every update at the every-update value; after that value
// only a rise from 0 fires again.
struct GatesClock {
    ClockEdge Edge = ClockEdge::unarmed();

    bool fires(std::uint8_t clock) { return Edge.rises(clock) || clock == kEveryUpdateClock; }
};

// Sync: a rising In is held pending, as a flag rather than a count, and leaves as one pulse on the first
// update that sees Sync non-zero with the Sync detector armed; the detector arms on every update with
// nothing pending or Sync at 0.
struct SyncLatch {
    ClockEdge In = ClockEdge::unarmed();
    bool Pending = false;
    bool SyncArmed = false;

    bool pulses(std::uint8_t in, std::uint8_t sync) {
        if (In.rises(in)) Pending = true;
        if (!Pending || sync == 0) {
            SyncArmed = true;
            return false;
        }
        if (!SyncArmed) return false;
        SyncArmed = false;
        Pending = false;
        return true;
    }
};

// GHold's cycle: a delay at 0, then a hold at 127, both counted in steps; the update that starts the cycle
// already counts.
struct HoldCycle {
    std::int16_t Delay = 0;
    std::int16_t Hold = 0;

    constexpr void start(std::uint8_t delay, std::uint8_t hold) {
        Delay = delay;
        Hold = hold;
    }
    // One update; `step` says whether the counts move on it. Returns the output.
    constexpr std::uint8_t advance(bool step) {
        if (Delay != 0) {
            if (step) --Delay;
            return kGateOff;
        }
        if (Hold != 0) {
            if (step) --Hold;
            return kGateOn;
        }
        return kGateOff;
    }
};

// Flip: a Set edge sets and a Reset edge resets, the reset last when both rise together; with feedback a
// Set edge toggles and Reset is not read, so its edge memory stays as it was for the return to normal mode.
struct FlipFlop {
    ClockEdge Set = ClockEdge::unarmed();
    ClockEdge Reset = ClockEdge::unarmed();
    std::uint8_t State = kGateOff;

    std::uint8_t update(bool feedback, std::uint8_t set, std::uint8_t reset) {
        if (feedback) {
            if (Set.rises(set)) State ^= kGateOn;
            return State;
        }
        if (Set.rises(set)) State = kGateOn;
        if (Reset.rises(reset)) State = kGateOff;
        return State;
    }
};

}  // namespace veltmark::logic
