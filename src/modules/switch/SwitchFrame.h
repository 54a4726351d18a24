#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"

// What the switch types share: the rule that picks the passed input from the select value, and the
// instance that passes it, for Switch2 .. Switch16 and the Relay alike.
namespace veltmark::switches {

// The switched input a select value picks on a switch of N inputs (N a power of two): its low bits.
template <int N>
struct MaskRule {
    static constexpr std::uint8_t pick(std::uint8_t select) { return select & (N - 1); }
};

// The Relay's rule: input 1 whenever the switch input is not 0.
struct NonZeroRule {
    static constexpr std::uint8_t pick(std::uint8_t select) { return select != 0 ? 1 : 0; }
};

// Connect labels of the switched inputs; the connect window counts them from 0, like the panel's numbers.
inline constexpr std::array<const char*, 16> kSwitchedLabels = {
    " Input 0", " Input 1", " Input 2",  " Input 3",  " Input 4",  " Input 5",  " Input 6",  " Input 7",
    " Input 8", " Input 9", " Input 10", " Input 11", " Input 12", " Input 13", " Input 14", " Input 15",
};

// N switched inputs and the select input last in the record; on the face the select input comes first.
template <int N>
constexpr std::array<InputDecl, N + 1> switchInputs() {
    static_assert(N <= static_cast<int>(kSwitchedLabels.size()));
    std::array<InputDecl, N + 1> inputs{};
    for (int k = 0; k < N; ++k) inputs[k] = {k, "", kSwitchedLabels[k], "Input sent to output when selected", k + 1};
    inputs[N] = {N, "", " Switch", "Switch Input Select", 0};
    return inputs;
}

}  // namespace veltmark::switches

namespace veltmark {

// Passes the switched input the select value picks, writing it on every update so that nothing else put
// on the output's address stays there; the lamp of the passed input is lit.
template <int N, class Rule>
class SwitchFrame final : public InputFrame<InputsRecord<N + 1>> {
public:
    using InputFrame<InputsRecord<N + 1>>::InputFrame;

    static constexpr int kSwitched = N;
    static constexpr int kSelect = N;
    static constexpr auto kInputs = switches::switchInputs<N>();

    // The switched input now passed, whose lamp is lit; it changes only with the selection.
    std::uint8_t CurSel = 0;

    void UpdateModule() override {
        CurSel = Rule::pick(this->input(kSelect));
        this->send(this->input(CurSel));
    }
};

}  // namespace veltmark
