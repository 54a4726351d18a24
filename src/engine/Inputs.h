#pragma once
#include <array>
#include <cstdint>
#include <string>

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
    static constexpr int kInputs = Inputs;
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

}  // namespace veltmark
