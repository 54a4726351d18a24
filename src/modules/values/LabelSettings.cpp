/*
 * Reads and writes the settings packed into a record's Name, worked on as Windows-1252 bytes. A
 * Name counts as holding settings only when it begins with kMark. The settings are fixed fields of
 * eight hex digits or blank-padded text, then free text to the end, all taken in order. Once a
 * field is missing, every later field reads as missing.
 */
#include "modules/values/LabelSettings.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "engine/Utilities.h"
#include "platform/Windows1252.h"

namespace veltmark::values {
namespace {

constexpr char kMark = '`';
constexpr std::size_t kNumberWidth = 8;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

LabelReader::LabelReader(std::string_view name)
    : bytes_(toWindows1252(name)), present_(!bytes_.empty() && bytes_.front() == kMark) {}

std::optional<std::string_view> LabelReader::take(std::size_t width) {
    if (!present_ || at_ + width > bytes_.size()) {
        at_ = bytes_.size() + 1;  // every later field is missing too
        return std::nullopt;
    }
    const std::string_view field = std::string_view(bytes_).substr(at_, width);
    at_ += width;
    return field;
}

std::optional<std::int32_t> LabelReader::number() {
    const std::optional<std::string_view> field = take(kNumberWidth);
    if (!field) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : *field) {
        const int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        // Each digit shifts in four bits, so "FFFFFFFF" gives 0xFFFFFFFF, which bit_cast returns
        // as -1. A non-hex character makes the field unreadable but still uses up its width.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return std::bit_cast<std::int32_t>(value);
}

std::optional<std::string> LabelReader::text(int width) {
    std::optional<std::string_view> field = take(static_cast<std::size_t>(width));
    if (!field) return std::nullopt;
    while (!field->empty() && field->back() == ' ') field->remove_suffix(1);
    return fromWindows1252(*field);
}

std::optional<std::string> LabelReader::rest() {
    // After a failed take, at_ lies past the end, so rest is missing too. Exactly at the end it
    // returns an empty string.
    if (!present_ || at_ > bytes_.size()) return std::nullopt;
    return fromWindows1252(std::string_view(bytes_).substr(at_));
}

LabelWriter& LabelWriter::number(std::int32_t value) {
    char digits[kNumberWidth + 1];
    // The value is written as its unsigned 32-bit pattern in eight uppercase hex digits, so -1
    // becomes FFFFFFFF and number() reads it back unchanged.
    std::snprintf(digits, sizeof digits, "%08X", std::bit_cast<std::uint32_t>(value));
    bytes_ += digits;
    return *this;
}

LabelWriter& LabelWriter::text(std::string_view text, int width) {
    std::string field = toWindows1252(text);
    // After conversion the text is padded with blanks or cut to exactly width bytes, which keeps
    // later fields at fixed places.
    field.resize(static_cast<std::size_t>(width), ' ');
    bytes_ += field;
    return *this;
}

LabelWriter& LabelWriter::rest(std::string_view text) {
    bytes_ += toWindows1252(text);
    return *this;
}

std::string LabelWriter::str() const { return fromWindows1252(bytes_); }

std::int16_t storedLimit(std::optional<std::int32_t> field) {
    // A missing limit, or one outside 1..kMaxLimit such as 0, gives kMaxLimit.
    return field && *field >= 1 && *field <= kMaxLimit ? static_cast<std::int16_t>(*field) : kMaxLimit;
}

std::optional<std::int16_t> LimitOf(std::string_view text) {
    const std::optional<std::uint8_t> value = ValueOf(text);
    if (!value) return std::nullopt;
    // A value of 0 is raised to 1, the lowest limit.
    return std::max<std::int16_t>(*value, 1);
}

}  // namespace veltmark::values
