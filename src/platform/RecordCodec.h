#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace veltmark {

// The byte encoding of module files, table files and their headers, as two visitors with the same
// operations: a record lists its fields once,
//     template <class IO> void visit(IO& io) { visitHead(io); io.strings(In.Name); io.i16s(In.Pos); ... }
// and RecordReader fills it from bytes while RecordWriter appends its bytes.
//
// Integers and floats are little-endian of exactly their width. A variable-length string is an unsigned
// 16-bit length and that many Windows-1252 bytes; a fixed-length string of n characters is n bytes padded
// with blanks. Arrays lie element after element; a multi-dimensional array is declared as one flat array
// whose first index varies fastest. A growable array is a 10-byte descriptor (16-bit dimension count 1,
// 32-bit element count, 32-bit lower bound) followed by its elements.

inline constexpr int kGrowableDescriptorBytes = 10;
// The most characters a variable-length string can hold.
inline constexpr std::size_t kMaxStringBytes = 0xFFFF;

namespace codec {

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <Number T>
T load(const std::uint8_t* p) {
    using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                      std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return std::bit_cast<T>(u);
}

template <Number T>
void store(std::uint8_t* p, T value) {
    using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                      std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
    const U u = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace codec

// Reads fields from a byte image. It never reads past the end: the first field that does not fit, or a
// length or count that the remaining bytes cannot hold, makes the reader fail; from then on every
// operation leaves its field as it was and ok() stays false.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    // The bytes consumed from position `start` on.
    std::span<const std::uint8_t> since(std::size_t start) const { return bytes_.subspan(start, pos_ - start); }

    // The next n bytes, consumed; nullptr (and the reader failed) when fewer remain.
    const std::uint8_t* take(std::size_t n) {
        if (!ok_ || n > remaining()) {
            ok_ = false;
            return nullptr;
        }
        const std::uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }

    void u8(std::uint8_t& v) { number(v); }
    void i16(std::int16_t& v) { number(v); }
    void i32(std::int32_t& v) { number(v); }
    void f32(float& v) { number(v); }
    void f64(double& v) { number(v); }
    // A position or size in twips that the file keeps in 16 bits.
    void i32as16(std::int32_t& v) {
        if (const std::uint8_t* p = take(2)) v = codec::load<std::int16_t>(p);
    }

    void u8s(std::span<std::uint8_t> a) { numbers(a); }
    void i16s(std::span<std::int16_t> a) { numbers(a); }
    void i32s(std::span<std::int32_t> a) { numbers(a); }
    void f32s(std::span<float> a) { numbers(a); }
    void f64s(std::span<double> a) { numbers(a); }

    void str(std::string& s);
    void strings(std::span<std::string> a) {
        for (std::string& s : a) str(s);
    }
    // Keeps all `length` characters, padding included: a field read and written again is unchanged.
    void fixed(std::string& s, int length);
    void fixedStrings(std::span<std::string> a, int length) {
        for (std::string& s : a) fixed(s, length);
    }

    void reserved(int n) { take(static_cast<std::size_t>(n)); }

    // A growable array: its element count is checked against the remaining bytes before anything is
    // allocated, so a damaged count cannot ask for more memory than the file holds.
    template <codec::Number T>
    void growable(std::vector<T>& a) {
        std::int32_t count = 0;
        if (!growableDescriptor(sizeof(T), count)) return;
        std::vector<T> items(static_cast<std::size_t>(count));
        numbers(std::span<T>(items));
        if (ok_) a = std::move(items);
    }
    // Reads a growable array's descriptor; false (and the reader failed) when it is damaged.
    bool growableDescriptor(std::size_t elementBytes, std::int32_t& count);

private:
    template <codec::Number T>
    void number(T& v) {
        if (const std::uint8_t* p = take(sizeof(T))) v = codec::load<T>(p);
    }
    template <codec::Number T>
    void numbers(std::span<T> a) {
        const std::uint8_t* p = take(a.size() * sizeof(T));
        // An empty growable array has no storage to copy into.
        if (!p || a.empty()) return;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(a.data(), p, a.size() * sizeof(T));
        } else {
            for (T& v : a) {
                v = codec::load<T>(p);
                p += sizeof(T);
            }
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Appends fields to a byte image.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void u8(std::uint8_t v) { number(v); }
    void i16(std::int16_t v) { number(v); }
    void i32(std::int32_t v) { number(v); }
    void f32(float v) { number(v); }
    void f64(double v) { number(v); }
    // Twips kept in 16 bits: clamped to 0..32767, the range a window position or size can take.
    void i32as16(std::int32_t v) { number(static_cast<std::int16_t>(std::clamp<std::int32_t>(v, 0, 32767))); }

    void u8s(std::span<const std::uint8_t> a) { numbers(a); }
    void i16s(std::span<const std::int16_t> a) { numbers(a); }
    void i32s(std::span<const std::int32_t> a) { numbers(a); }
    void f32s(std::span<const float> a) { numbers(a); }
    void f64s(std::span<const double> a) { numbers(a); }

    // Longer texts are cut to the 65,535 bytes a length can count.
    void str(const std::string& s);
    void strings(std::span<const std::string> a) {
        for (const std::string& s : a) str(s);
    }
    // Cut to `length` characters or padded with blanks up to it.
    void fixed(const std::string& s, int length);
    void fixedStrings(std::span<const std::string> a, int length) {
        for (const std::string& s : a) fixed(s, length);
    }

    void reserved(int n) { out_.insert(out_.end(), static_cast<std::size_t>(n), std::uint8_t{0}); }

    template <codec::Number T>
    void growable(const std::vector<T>& a) {
        growableDescriptor(static_cast<std::int32_t>(a.size()));
        numbers(std::span<const T>(a));
    }
    void growableDescriptor(std::int32_t count) {
        i16(1);
        i32(count);
        i32(0);
    }

    void bytes(std::span<const std::uint8_t> raw) { out_.insert(out_.end(), raw.begin(), raw.end()); }

private:
    template <codec::Number T>
    void number(T v) {
        const std::size_t at = out_.size();
        out_.resize(at + sizeof(T));
        codec::store(out_.data() + at, v);
    }
    template <codec::Number T>
    void numbers(std::span<const T> a) {
        const std::size_t at = out_.size();
        out_.resize(at + a.size() * sizeof(T));
        std::uint8_t* p = out_.data() + at;
        if constexpr (std::endian::native == std::endian::little) {
            if (!a.empty()) std::memcpy(p, a.data(), a.size() * sizeof(T));
        } else {
            for (T v : a) {
                codec::store(p, v);
                p += sizeof(T);
            }
        }
    }

    std::vector<std::uint8_t>& out_;
};

// The bytes of a record. Its visit is shared with the reader and so not const; writing changes nothing.
template <class T>
std::vector<std::uint8_t> encodeRecord(const T& record) {
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    const_cast<T&>(record).visit(out);
    return bytes;
}

}  // namespace veltmark
