#pragma once
// The frame of a simple module type: inputs declared once, their connections recalled and stored per
// snapshot, one output written only when it changes, and a lamp kept apart from it. A simple type is its
// logic file and one line in its group's list (modules/<group>/<Group>Catalog.h):
//
//     class DivInstance final : public InputFrame<InputsRecord<2>> {
//     public:
//         using InputFrame::InputFrame;
//         enum Input { kNum, kDiv };
//         static constexpr InputDecl kInputs[] = {{kNum, "Num", " Numerator", "Numerator", 0},
//                                                 {kDiv, "Div", " Divisor", "Divisor", 1}};
//         void UpdateModule() override { sendOnChange(input(kDiv) ? input(kNum) / input(kDiv) : 0); }
//     };
//     using Div = ModuleType<DivInstance>;
//
// Its panel is then the generic input panel (gui/InputColumnPanel.h): a button per declared input and the
// output in a box, or in a lamp where the instance says `static constexpr OutputShown kShows = ...`.
#include <array>
#include <cstdint>
#include <span>

#include "engine/Engine.h"
#include "engine/ModuleType.h"

namespace veltmark {

// The record of a type that stores nothing but its connections.
template <int N>
struct InputsRecord : ModuleRecordHead {
    InputTable<N> In;

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
    }
};

// A clock or strobe input: fires once on a change from 0 to non-zero; 126 is no different from any other
// non-zero value. An unarmed edge starts high, so that a value already non-zero when the instance is
// created or loaded fires only after it was read as 0.
struct ClockEdge {
    bool High = false;  // the input was non-zero at the last look

    static constexpr ClockEdge unarmed() { return ClockEdge{.High = true}; }

    bool rises(std::uint8_t value) {
        const bool rose = value != 0 && !High;
        High = value != 0;
        return rose;
    }
};

// How the generic panel shows an instance: the output in a box; the output in a lamp, lit while it is not
// 0 (a 0/127 output); or the output in a box and beside it the lamp of the instance's Lamp state.
enum class OutputShown : std::uint8_t { Box, Lamp, BoxAndLamp };

// How a panel shows an input's caption for now: as declared, or marked (yellow), in other words where
// `text` is set. An instance whose captions change says so through captionMark(input).
struct CaptionMark {
    bool marked = false;
    const char* text = nullptr;

    friend bool operator==(const CaptionMark&, const CaptionMark&) = default;
};

// The instance base of a type whose inputs are cached connections (record field In). A type's run state
// (counts, remembered values, armed edges) lives in its instance alone: snapshots carry connections and
// settings, never the run, and a disabled instance keeps it as it was.
template <class R>
class InputFrame : public Instance<R> {
public:
    using Instance<R>::Instance;
    static constexpr int kInputCount = decltype(R::In)::kInputCount;

    std::array<InputLink, kInputCount> In;
    std::uint8_t Out = 0;  // the output as last written by sendOnChange: what the panel's box or lamp shows
    bool Lamp = false;     // the lamp apart from the output (an overflow, a borrow), as last set by setLamp

    void PatchChange() override { recallInputs(); }
    void PatchStore() override { storeInputs(); }
    std::span<InputLink> inputLinks() override { return In; }

protected:
    void recallInputs() {
        R& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputCount; ++k) this->recallInput(In[k], r.In.pos(k, s));
    }
    void storeInputs() {
        R& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputCount; ++k) this->storeInput(In[k], r.In.name(k, s), r.In.pos(k, s));
    }

    std::uint8_t input(int k) const { return this->read(In[k]); }
    const Timers& timers() const { return this->engine_.timers; }
    // Divider `code` (0..109) fires on this tick.
    bool fires(int code) const { return timers().DurationCount[code] == 0; }

    // Writes the output when it differs from the last one written. A value put on the output's address by
    // anything else stays there until the output changes.
    void sendOnChange(std::uint8_t value) {
        if (value == Out) return;
        Out = value;
        this->writeOutput(value);
    }
    // Writes the output whether it changed or not, over anything else put on its address.
    void send(std::uint8_t value) {
        Out = value;
        this->writeOutput(value);
    }
    // Sets the lamp; the panel repaints it only when it changed.
    void setLamp(bool lit) { Lamp = lit; }
};

}  // namespace veltmark
