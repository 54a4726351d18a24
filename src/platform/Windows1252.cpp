/*
 * Converts between Windows-1252 bytes and UTF-8, and orders UTF-8 texts by their saved bytes.
 * Bytes below 0x80 and from 0xA0 up are their own code points, while 0x80..0x9F go through
 * kHighControls; byteOf searches the same table the other way. A malformed UTF-8 sequence is
 * consumed one byte at a time, and each such byte saves as '?', both in toWindows1252 and in the
 * ordering.
 */
#include "platform/Windows1252.h"

#include <array>
#include <cstdint>

namespace veltmark {
namespace {

// Code points of the bytes 0x80..0x9F; every other byte stands for the code point of its own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes at most three bytes, which is enough for what it is given here: a byte value or an entry
// of kHighControls, all below 0x10000.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char byteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // A linear search of the 32 entries. A code point found at index i saves as byte 0x80 + i; one
    // found in neither range saves as '?'.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when it is malformed.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
    // Precondition: i < text.size().
    const auto b0 = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 0;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        c = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<std::uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Example: C3 A9 starts with c = 0x03, then (0x03 << 6) | 0x29 gives 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are malformed.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // For instance C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is rejected.
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

// The Windows-1252 byte that the character at text[i] is saved as; moves i past the character.
std::uint8_t savedByteAt(std::string_view text, std::size_t& i) {
    char32_t c = 0;
    const std::size_t length = decodeUtf8(text, i, c);
    // A malformed sequence advances by one byte, matching how toWindows1252 turns each of its
    // bytes into '?'.
    i += length == 0 ? 1 : length;
    return static_cast<std::uint8_t>(length == 0 ? '?' : byteOf(c));
}

}  // namespace

bool windows1252Less(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<std::uint8_t>(a[i]);
        const auto y = static_cast<std::uint8_t>(b[j]);
        // Names are nearly always plain ASCII, which is its own code.
        if (x < 0x80 && y < 0x80) {
            if (x != y) return x < y;
            ++i;
            ++j;
            continue;
        }
        const std::uint8_t cx = savedByteAt(a, i);
        const std::uint8_t cy = savedByteAt(b, j);
        if (cx != cy) return cx < cy;
    }
    // One text ran out first, so it is a prefix in saved bytes and comes first: a is less exactly
    // when b still has characters.
    if (i < a.size() || j < b.size()) return j < b.size();
    // Equal saved bytes fall back to comparing the raw UTF-8. For example, "?" and a lone 0xFF
    // byte both save as '?', and "?" comes first.
    return a < b;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string utf8;
    // Each byte becomes one to three UTF-8 bytes, so the reserve is a lower bound.
    utf8.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80)
            utf8.push_back(ch);
        else
            appendUtf8(utf8, b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
    }
    return utf8;
}

std::string toWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = decodeUtf8(utf8, i, c);
        if (length == 0) {
            bytes.push_back('?');
            ++i;
            continue;
        }
        bytes.push_back(byteOf(c));
        i += length;
    }
    return bytes;
}

}  // namespace veltmark
