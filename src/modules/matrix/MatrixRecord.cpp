/*
 * Packs a matrix panel's knob set, boxes and automaton type into a snapshot's 16-bit settings word
 * and unpacks it, with the bit positions chosen by the size's layout; the two functions mirror
 * each other.
 */
#include "modules/matrix/MatrixRecord.h"

namespace veltmark {
namespace {
constexpr std::uint16_t kSetBits = 15;
}  // namespace

MatrixSettings decodeSettings(MatrixLayout layout, std::uint16_t word, int knobSets) {
    MatrixSettings s;
    const int set = word & kSetBits;
    // A set number the size does not have, such as 9 with four sets, falls back to set 0.
    s.knobSet = set < knobSets ? set : 0;
    auto bit = [word](int b) { return (word >> b & 1) != 0; };
    switch (layout) {
    case MatrixLayout::Life:
        s.lock = bit(4);
        s.kick = bit(5);
        s.ran = bit(6);
        s.hi = bit(7);
        break;
    case MatrixLayout::Automaton: {
        const int type = word >> 4 & 15;
        // Type codes 3..15 decode as Life.
        s.type = static_cast<std::uint8_t>(type <= kCA1D ? type : kLife);
        s.lock = bit(8);
        s.kick = bit(9);
        s.ran = bit(10);
        break;
    }
    case MatrixLayout::Plain: s.lock = bit(4); break;
    }
    return s;
}

std::uint16_t encodeSettings(MatrixLayout layout, const MatrixSettings& s) {
    auto word = static_cast<std::uint16_t>(s.knobSet & kSetBits);
    auto put = [&word](bool on, int b) {
        // Only bits that are on are ORed in; the word starts from the knob set alone, so a box
        // that is off leaves its bit clear.
        if (on) word = static_cast<std::uint16_t>(word | 1u << b);
    };
    switch (layout) {
    case MatrixLayout::Life:
        put(s.lock, 4);
        put(s.kick, 5);
        put(s.ran, 6);
        put(s.hi, 7);
        break;
    case MatrixLayout::Automaton:
        word = static_cast<std::uint16_t>(word | (s.type & 15) << 4);
        put(s.lock, 8);
        put(s.kick, 9);
        put(s.ran, 10);
        break;
    case MatrixLayout::Plain: put(s.lock, 4); break;
    }
    return word;
}

}  // namespace veltmark
