/*
 * These tests check QuantizeToScale and the eight scale functions it selects by scale numbers 1 to
 * 8. Each scale's pitch-class map is checked in octaves 0 and 5, then on single named notes.
 * Results must stay within 0..127 for any note up to 255, and a scale note must map to itself.
 * Scale 0 and numbers above 8 return the note unchanged.
 */
#include "engine/ScaleQuantizers.h"

#include <gtest/gtest.h>

#include <array>

namespace veltmark {
namespace {

// Each scale's pitch-class map as written down for the module, checked on the lowest octave and on the
// octave of middle C.
TEST(ScaleQuantizers, MoveEveryPitchClassOntoItsScaleNoteInTheSameOctave) {
    // classes[p] is the target's offset from the octave's C. For Octaves, 12 means the next
    // octave's C, so pitch class 6 and above round up. Pentatonic maps class 0 up to 1.
    const struct {
        int scale;
        int (*quantize)(int);
        std::array<int, 12> classes;
    } cases[] = {
        {1, QuantizeMajor, {0, 0, 2, 4, 4, 5, 7, 7, 7, 9, 9, 11}},
        {2, QuantizeMinor, {0, 0, 2, 3, 3, 5, 7, 7, 7, 9, 9, 11}},
        {3, QuantizePentatonic, {1, 1, 3, 3, 3, 6, 6, 8, 8, 10, 10, 10}},
        {4, QuantizeWhole, {0, 0, 2, 4, 4, 5, 7, 7, 9, 9, 9, 11}},
        {5, QuantizeFifths, {0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 0, 0}},
        {6, QuantizeOctaves, {0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12}},
        {7, QuantizeMajorTriad, {0, 0, 0, 4, 4, 4, 7, 7, 7, 7, 0, 0}},
        {8, QuantizeMinorTriad, {0, 0, 0, 3, 3, 3, 7, 7, 7, 7, 0, 0}},
    };
    for (const auto& c : cases) {
        for (int octave : {0, 5}) {
            for (int p = 0; p < 12; ++p) {
                // Octave 5 covers notes 60 to 71. For example, in Minor note 63 (class 3) stays at
                // 63.
                const int n = 12 * octave + p;
                EXPECT_EQ(c.quantize(n), 12 * octave + c.classes[p]) << "scale " << c.scale << ", note " << n;
                EXPECT_EQ(QuantizeToScale(n, c.scale), c.quantize(n)) << "scale " << c.scale << ", note " << n;
            }
        }
    }
}

// In Major, 61 goes down to 60 and 63 up to 64. In Octaves, 65 goes down to 60 while 66 goes up to
// 72.
TEST(ScaleQuantizers, NamedNotes) {
    const struct {
        int scale, note, expected;
    } cases[] = {
        {1, 61, 60}, {1, 63, 64}, {1, 66, 67}, {1, 68, 67}, {1, 70, 69}, {1, 71, 71},
        {4, 68, 69}, {4, 8, 9},   {3, 60, 61}, {3, 64, 63}, {3, 71, 70}, {5, 64, 60},
        {5, 65, 67}, {5, 70, 60}, {7, 71, 60}, {7, 63, 64}, {8, 64, 63}, {6, 5, 0},
        {6, 6, 12},  {6, 65, 60}, {6, 66, 72},
    };
    for (const auto& c : cases) EXPECT_EQ(QuantizeToScale(c.note, c.scale), c.expected) << c.scale << "/" << c.note;
}

// A scale note above 127 would leave the bus: the scale's highest note within range stands in for it.
TEST(ScaleQuantizers, StayWithinTheBusAtTheTop) {
    EXPECT_EQ(QuantizePentatonic(127), 126);
    EXPECT_EQ(QuantizeOctaves(126), 120);
    EXPECT_EQ(QuantizeOctaves(127), 120);
    EXPECT_EQ(QuantizeOctaves(125), 120);
    for (int scale = 1; scale <= 8; ++scale) {
        for (int n = 0; n <= 255; ++n) {
            const int q = QuantizeToScale(n, scale);
            EXPECT_GE(q, 0);
            EXPECT_LE(q, 127) << "scale " << scale << ", note " << n;
            EXPECT_EQ(QuantizeToScale(q, scale), q) << "a scale note stays: scale " << scale << ", note " << n;
        }
    }
    // 200 is 192 + 8, and Major sends class 8 to 7, giving 199. That is above the bus, so Major's
    // highest note in range, 127, is returned.
    EXPECT_EQ(QuantizeMajor(200), 127);  // a byte from a wider buffer never wraps
}

TEST(ScaleQuantizers, ScaleZeroAndAboveEightPassTheNoteThrough) {
    for (int scale : {0, 9, 64, 127})
        for (int n : {0, 61, 127}) EXPECT_EQ(QuantizeToScale(n, scale), n) << "scale " << scale;
}

}  // namespace
}  // namespace veltmark
