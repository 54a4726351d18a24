#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordCodec.h"

namespace veltmark {

// The byte layout of one record on disk, as a sequence of runs: numeric bytes copied as they are,
// variable-length strings, fixed-length strings and growable arrays. Written as text in the section
// table, "18 S Sx384 768": 18 numeric bytes, one string, 384 strings, 768 numeric bytes; "F20x128" is
// 128 fixed strings of 20 characters, "F3" one of 3, "A1" and "A4" growable arrays of 1- and 4-byte
// elements.
struct ShapeRun {
    enum Kind : std::uint8_t { Bytes, Strings, Fixed, Growable };
    Kind kind;
    std::int32_t count;   // bytes, strings or fixed strings in the run; 1 for a growable array
    std::int32_t width;   // characters of a fixed string; bytes of a growable array's element

    bool operator==(const ShapeRun&) const = default;
};

using RecordShape = std::vector<ShapeRun>;

// Parses the text form; adjacent runs of the same kind merge, so "18 2" and "20" are one shape.
RecordShape parseShape(std::string_view text);
std::string shapeText(const RecordShape& shape);

// The size of a record with every string empty and every growable array without elements.
int fixedBytes(const RecordShape& shape);

// Reads one record of this shape and returns its bytes, or an empty span (and the reader failed) when the
// record does not fit in what is left.
std::span<const std::uint8_t> readShaped(RecordReader& in, const RecordShape& shape);

// A visitor that records the shape of a record's visit instead of its values: what a type's record
// declares, for comparison with its slot in the section table.
class ShapeProbe {
public:
    RecordShape shape;

    void u8(std::uint8_t&) { bytes(1); }
    void i16(std::int16_t&) { bytes(2); }
    void i32(std::int32_t&) { bytes(4); }
    void f32(float&) { bytes(4); }
    void f64(double&) { bytes(8); }
    void i32as16(std::int32_t&) { bytes(2); }
    void u8s(std::span<std::uint8_t> a) { bytes(a.size()); }
    void i16s(std::span<std::int16_t> a) { bytes(2 * a.size()); }
    void i32s(std::span<std::int32_t> a) { bytes(4 * a.size()); }
    void f32s(std::span<float> a) { bytes(4 * a.size()); }
    void f64s(std::span<double> a) { bytes(8 * a.size()); }
    void str(std::string&) { add({ShapeRun::Strings, 1, 0}); }
    void strings(std::span<std::string> a) { add({ShapeRun::Strings, static_cast<std::int32_t>(a.size()), 0}); }
    void fixed(std::string&, int length) { add({ShapeRun::Fixed, 1, length}); }
    void fixedStrings(std::span<std::string> a, int length) {
        add({ShapeRun::Fixed, static_cast<std::int32_t>(a.size()), length});
    }
    void reserved(int n) { bytes(static_cast<std::size_t>(n)); }
    template <class T>
    void growable(std::vector<T>&) {
        add({ShapeRun::Growable, 1, static_cast<std::int32_t>(sizeof(T))});
    }

private:
    void bytes(std::size_t n) { add({ShapeRun::Bytes, static_cast<std::int32_t>(n), 0}); }
    void add(ShapeRun run);
};

}  // namespace veltmark
