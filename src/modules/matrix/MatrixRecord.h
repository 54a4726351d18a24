#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Inputs.h"
#include "engine/RecordHead.h"
#include "engine/TableStore.h"

namespace veltmark {

inline constexpr int kMatrixPages = 128;
inline constexpr int kPageNameLength = 20;

// How a size packs its panel's boxes into a snapshot's settings word. Bits 0-3 hold the knob picture set in
// all three. Life (the 4-row sizes): Lock, Kick, Rand, Hi in bits 4-7. Automaton (8x8, 16x8): the automaton
// type in bits 4-7, Lock, Kick, Rand in bits 8-10. Plain (12x8): Lock in bit 4.
enum class MatrixLayout : std::uint8_t { Life, Automaton, Plain };

// The automaton types of the 8-row sizes, in the order the type button steps through them.
enum CAKind : std::uint8_t { kLife = 0, kHiLife = 1, kCA1D = 2 };

// A settings word taken apart.
struct MatrixSettings {
    int knobSet = 0;
    bool lock = false;
    bool kick = false;
    bool ran = false;
    bool hi = false;
    std::uint8_t type = kLife;

    friend bool operator==(const MatrixSettings&, const MatrixSettings&) = default;
};

// A word from a file may name a knob set or an automaton type that does not exist: those show set 0 and
// run "Life".
MatrixSettings decodeSettings(MatrixLayout layout, std::uint16_t word, int knobSets);
std::uint16_t encodeSettings(MatrixLayout layout, const MatrixSettings& settings);

// The record of a matrix of A columns by B rows. Cells run column by column, row fastest (cell (c, r) at
// c * B + r) within a page and a snapshot. Its head keeps the panel position in 16 bits with the knob
// picture set (Own) between top and left; the rule of the one-dimensional automaton is stored only by the
// sizes that have one.
template <int A, int B, MatrixLayout L>
struct MatrixRecord : ModuleRecordHead {
    static constexpr int kCells = A * B;
    static constexpr bool kHasRule = L == MatrixLayout::Automaton;

    MatrixRecord() { PageName.fill(std::string(kPageNameLength, '\0')); }

    std::array<std::uint8_t, kMatrixPages * kCells> Pages{};  // page p, cell i at p * kCells + i
    std::array<std::string, kMatrixPages> PageName;           // 20 characters each; 20 NULs until named
    // Column, row, strobe and page inputs per snapshot.
    InputTable<4> In;
    std::array<std::uint8_t, kSnapshots * kCells> Cells{};  // snapshot s, cell i at s * kCells + i
    std::array<std::int16_t, kSnapshots> Settings{};          // the settings word of each snapshot
    std::array<std::uint8_t, kSnapshots> CARule{};             // kHasRule only: the rule of each snapshot

    std::uint8_t& page(int p, int cell) { return Pages[p * kCells + cell]; }
    std::uint8_t& stored(int snapshot, int cell) { return Cells[snapshot * kCells + cell]; }

    template <class IO>
    void visit(IO& io) {
        visitVariantHead(io);
        io.u8s(Pages);
        io.fixedStrings(PageName, kPageNameLength);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Cells);
        io.i16s(Settings);
        if constexpr (kHasRule) io.u8s(CARule);
    }
};

}  // namespace veltmark
