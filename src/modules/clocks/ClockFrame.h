#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/Engine.h"
#include "engine/ModuleType.h"

namespace veltmark {

// List positions of " Off (0)", " On (127)" and " mid (64)": their leading blank keeps them first.
inline constexpr std::int16_t kOffPosition = 0;
inline constexpr std::int16_t kOnPosition = 1;
inline constexpr std::int16_t kMidPosition = 2;

// Values above the duration codes mean what each type makes of them; the gate types play on this code.
inline constexpr int kLastDurationCode = kDurationCodes - 1;
inline constexpr std::int16_t kStandInCode = 6;
// The Duration value for a step on every update, where a type has one.
inline constexpr std::uint8_t kTurboDuration = 126;

// How a clock type takes its Duration input on the current update; its panel shows it on the input's label.
enum class DurationMode : std::uint8_t {
    Code,     // a duration code: its divider
    StandIn,  // a value above the codes, played on code 6; the label is marked
    Turbo,    // a step on every update
    Hold,     // held at the start
};

// A clock input: fires once on a change from 0 to non-zero; 126 is no different from any other non-zero
// value. A type that must first see the input at 0 starts with High set.
struct ClockEdge {
    bool High = false;  // the input was non-zero at the last look

    bool rises(std::uint8_t value) {
        const bool rose = value != 0 && !High;
        High = value != 0;
        return rose;
    }
};

// The gate of the Clock and the Arpeggio: it starts on every firing of the divider that the Duration input
// names and stays up for the share of the divider's period that the % On input gives.
struct NoteGate {
    enum class Phase : std::uint8_t { Starts, Stays, Ends };

    std::uint8_t Duration = 0;   // the input values the on-time was worked out for
    std::uint8_t Percent = 0;
    std::int16_t Code = 0;       // the divider played: Duration, or the stand-in for a value above the codes
    std::int32_t OnCount = 0;    // updates the gate stays up after the update that starts it
    std::int32_t Countdown = 0;  // of the gate that is up

    // Takes the inputs; the on-time is worked out again only when one of them changed, and a gate that is
    // up keeps its countdown.
    void follow(const Timers& timers, std::uint8_t duration, std::uint8_t percent) {
        if (duration == Duration && percent == Percent) return;
        Duration = duration;
        Percent = percent;
        Code = duration > kLastDurationCode ? kStandInCode : duration;
        OnCount = timers.DurationPercent(Code, percent);
    }

    // One update: the gate starts when the divider fires, else it stays while its countdown runs and ends.
    Phase advance(const Timers& timers) {
        if (timers.DurationCount[Code] == 0) {
            Countdown = OnCount;
            return Phase::Starts;
        }
        if (Countdown > 0) {
            --Countdown;
            return Phase::Stays;
        }
        return Phase::Ends;
    }

    // Held: the gate is down and stays down until the next firing.
    void stop() { Countdown = 0; }

    DurationMode mode() const { return Duration > kLastDurationCode ? DurationMode::StandIn : DurationMode::Code; }
};

// The record of a clock type that stores nothing but its connections.
template <int N>
struct ClockInputsRecord : ModuleRecordHead {
    InputTable<N> In;

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
    }
};

// What every clock type with inputs shares: the cached inputs with their recall and store, the dividers,
// and the output written only when it changes. A type's run state (counts, positions, remembered input
// values) lives in its instance alone: snapshots carry connections and settings, never the run.
template <class R>
class ClockFrame : public Instance<R> {
public:
    using Instance<R>::Instance;
    static constexpr int kInputs = decltype(R::In)::kInputs;

    std::array<InputLink, kInputs> In;
    std::uint8_t Out = 0;  // the output as last written by sendOnChange: what the panel's lamp or box shows

    void PatchChange() override { recallInputs(); }
    void PatchStore() override { storeInputs(); }
    std::span<InputLink> inputLinks() override { return In; }

protected:
    // A new panel's connections, as positions of the sorted name list; the record learns of them when the
    // snapshot is stored.
    void connectDefaults(const std::array<std::int16_t, kInputs>& positions) {
        for (int k = 0; k < kInputs; ++k) this->recallInput(In[k], positions[k]);
    }
    // Connects input k to the source at a list position in every snapshot of a new record.
    void connectInEverySnapshot(int k, std::int16_t position) {
        R& r = this->rec();
        const std::string& name = this->engine_.modLists.SortedNames[position];
        for (int s = 0; s < kSnapshots; ++s) {
            r.In.pos(k, s) = position;
            r.In.name(k, s) = name;
        }
    }
    void recallInputs() {
        R& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputs; ++k) this->recallInput(In[k], r.In.pos(k, s));
    }
    void storeInputs() {
        R& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputs; ++k) this->storeInput(In[k], r.In.name(k, s), r.In.pos(k, s));
    }

    std::uint8_t input(int k) const { return this->read(In[k]); }
    const Timers& timers() const { return this->engine_.timers; }
    // Divider `code` (0..109) fires on this tick.
    bool fires(int code) const { return timers().DurationCount[code] == 0; }

    // A value put on the output's address by anything else stays there until the output changes.
    void sendOnChange(std::uint8_t value) {
        if (value == Out) return;
        Out = value;
        this->writeOutput(value);
    }
};

}  // namespace veltmark
