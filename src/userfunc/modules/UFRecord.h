#pragma once
#include <array>
#include <cstdint>

#include "engine/Inputs.h"
#include "engine/RecordHead.h"
#include "engine/Timers.h"

namespace veltmark::userfunc {

// The record of a user-function panel with N inputs: how many value inputs the panel shows, two bytes
// after that count which files carry and this program keeps as read, each snapshot's connections and
// chosen slot, and a spare block written back unchanged.
template <int N>
struct UFInputsRecord : ModuleRecordHead {
    std::uint8_t NumIns = 0;
    std::array<std::uint8_t, 2> Kept{};
    InputTable<N> In;
    std::array<std::uint8_t, kSnapshots> SnapSlot{};
    std::array<std::uint8_t, kSnapshots> Spare{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8(NumIns);
        io.u8s(Kept);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(SnapSlot);
        io.u8s(Spare);
    }
};

// The record of a user-function panel with N connected inputs and press buttons: how many buttons show,
// and per snapshot the connections, the chosen slot and the buttons pressed (bit i for button i).
template <int N>
struct UFButtonsRecord : ModuleRecordHead {
    std::int16_t ButtonCount = 0;
    InputTable<N> In;
    std::array<std::uint8_t, kSnapshots> SnapSlot{};
    std::array<std::uint8_t, kSnapshots> SnapButtons{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.i16(ButtonCount);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(SnapSlot);
        io.u8s(SnapButtons);
    }
};

}  // namespace veltmark::userfunc
