#pragma once
// Record visitors for the tests: the size of a record in a module file, and its bytes written and read
// back little-endian as module files lay them out. Enough to check a layout; the file code is elsewhere.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace veltmark::test {

struct ByteCounter {
    std::size_t bytes = 0;

    void i16(std::int16_t&) { bytes += 2; }
    void i32(std::int32_t&) { bytes += 4; }
    void str(std::string& s) { bytes += 2 + s.size(); }
    template <std::size_t N>
    void strings(std::array<std::string, N>& a) {
        for (std::string& s : a) str(s);
    }
    template <std::size_t N>
    void i16s(std::array<std::int16_t, N>&) { bytes += 2 * N; }
    template <std::size_t N>
    void u8s(std::array<std::uint8_t, N>&) { bytes += N; }
};

struct ByteWriter {
    std::vector<std::uint8_t> out;

    void put(std::uint32_t v, int width) {
        for (int b = 0; b < width; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    }
    void i16(std::int16_t& v) { put(static_cast<std::uint16_t>(v), 2); }
    void i32(std::int32_t& v) { put(static_cast<std::uint32_t>(v), 4); }
    void str(std::string& s) {
        put(static_cast<std::uint32_t>(s.size()), 2);
        out.insert(out.end(), s.begin(), s.end());
    }
    template <std::size_t N>
    void strings(std::array<std::string, N>& a) {
        for (std::string& s : a) str(s);
    }
    template <std::size_t N>
    void i16s(std::array<std::int16_t, N>& a) {
        for (std::int16_t& v : a) i16(v);
    }
    template <std::size_t N>
    void u8s(std::array<std::uint8_t, N>& a) {
        out.insert(out.end(), a.begin(), a.end());
    }
};

// Reads what ByteWriter wrote; the bytes must hold whole records.
struct ByteReader {
    const std::vector<std::uint8_t>& in;
    std::size_t at = 0;

    std::uint32_t get(int width) {
        std::uint32_t v = 0;
        for (int b = 0; b < width; ++b) v |= static_cast<std::uint32_t>(in.at(at++)) << (8 * b);
        return v;
    }
    void i16(std::int16_t& v) { v = static_cast<std::int16_t>(get(2)); }
    void i32(std::int32_t& v) { v = static_cast<std::int32_t>(get(4)); }
    void str(std::string& s) {
        s.resize(get(2));
        for (char& c : s) c = static_cast<char>(in.at(at++));
    }
    template <std::size_t N>
    void strings(std::array<std::string, N>& a) {
        for (std::string& s : a) str(s);
    }
    template <std::size_t N>
    void i16s(std::array<std::int16_t, N>& a) {
        for (std::int16_t& v : a) i16(v);
    }
    template <std::size_t N>
    void u8s(std::array<std::uint8_t, N>& a) {
        for (std::uint8_t& v : a) v = in.at(at++);
    }
};

template <class Record>
std::size_t recordBytes(Record r) {
    ByteCounter counter;
    r.visit(counter);
    return counter.bytes;
}

// A type's first `count` records as a module file section holds them.
template <class Type>
std::vector<std::uint8_t> sectionBytes(Type& type, int count) {
    ByteWriter writer;
    for (int i = 0; i < count; ++i) type.Recs[i].visit(writer);
    return writer.out;
}

// Loads a section into a type as the file reader does: records in place, then instances, then names.
template <class Type>
void loadSection(Type& type, const std::vector<std::uint8_t>& bytes, int count) {
    ByteReader reader{bytes};
    type.Recs.assign(count, {});
    for (auto& r : type.Recs) r.visit(reader);
    type.CreateFromRecords(count);
    type.PostLoad();
}

}  // namespace veltmark::test
