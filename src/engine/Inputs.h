#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/SystemSources.h"
#include "engine/Timers.h"

namespace veltmark {

// An input as the tick reads it: the position of its source in the sorted name list and the source's
// bus address, both cached so that the tick never looks up a name.
struct InputLink {
    std::int16_t pos = 0;
    std::int16_t addr = 0;
};

// The stored connections of a record: per snapshot and per input, the source's name and its position in
// the sorted name list as last looked up. Arrays are laid out input first (element (input, snapshot) at
// input + Inputs * snapshot), the order in which module files keep them.
template <int Inputs>
struct InputTable {
    static constexpr int kInputCount = Inputs;
    std::array<std::string, Inputs * kSnapshots> Name;
    std::array<std::int16_t, Inputs * kSnapshots> Pos{};

    std::string& name(int input, int snapshot) { return Name[input + Inputs * snapshot]; }
    std::int16_t& pos(int input, int snapshot) { return Pos[input + Inputs * snapshot]; }

    // Calls f(name, pos) for every input's connection in one snapshot.
    template <class F>
    void forEach(int snapshot, F&& f) {
        for (int i = 0; i < Inputs; ++i) f(name(i, snapshot), pos(i, snapshot));
    }
};

// Whether a new instance's input starts on its source only live, or in every snapshot of its record too.
enum class InputStart : std::uint8_t { Live, EverySnapshot };

// One input of a type, declared once in the type's logic file, in the order of the instance's inputs:
// the instance starts its connections from it and the panel builds its buttons from it.
struct InputDecl {
    int index;            // the input's place in the instance's inputs; equal to its place in the table
    const char* caption;  // the label beside the button; "" for none
    const char* connect;  // completes the connect window's caption, leading blank included (" Divisor")
    const char* tip;      // the button's tool tip
    int row;              // the row of the panel face the input sits in
    // Where a new instance's input starts: " Off (0)", " On (127)" or " mid (64)". These three lead the
    // sorted name list, so their module numbers are also their list positions.
    std::int16_t source = Source::Off;
    InputStart start = InputStart::Live;
};

// A type's input table lists every input once, in index order, each starting on one of the three leading
// sources.
constexpr bool declaredInOrder(std::span<const InputDecl> inputs) {
    for (std::size_t k = 0; k < inputs.size(); ++k)
        if (inputs[k].index != static_cast<int>(k) || inputs[k].source < Source::Off || inputs[k].source > Source::Mid)
            return false;
    return true;
}

}  // namespace veltmark
