#pragma once
// Label settings: what the panels of the value types whose names are rebuilt from prefix and index keep in
// their record's Name, which the name leaves free. A grave accent, then number fields of eight hexadecimal
// digits (a 32-bit number in two's complement, written upper case, read in either case), fixed-width
// texts, and a free text to the end. Positions count the characters of the Windows-1252 text that module
// files hold, so a text of other characters keeps its place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltmark::values {

// Reads the fields in order. A Name that does not begin with the grave accent holds no settings, and then
// every field is missing; so is a field that the text ends inside, or a number field of other than hex
// digits. A missing field takes its default, the others still count.
class LabelReader {
public:
    explicit LabelReader(std::string_view name);

    bool present() const { return present_; }
    std::optional<std::int32_t> number();
    // The next text of `width` characters, trailing blanks removed.
    std::optional<std::string> text(int width);
    // The rest of the text after the fields read so far.
    std::optional<std::string> rest();

private:
    std::optional<std::string_view> take(std::size_t width);

    std::string bytes_;  // Windows-1252
    std::size_t at_ = 1;
    bool present_;
};

// Writes the fields in order; str() is the Name as the record keeps it.
class LabelWriter {
public:
    LabelWriter& number(std::int32_t value);
    // Cut or filled with blanks to `width` characters.
    LabelWriter& text(std::string_view text, int width);
    LabelWriter& rest(std::string_view text);
    std::string str() const;

private:
    std::string bytes_ = "`";  // Windows-1252
};

// The highest output of a value panel: 1..127, so that a knob's scale never divides by 0.
inline constexpr std::int16_t kMaxLimit = 127;
// A stored limit; 127 when it is missing or out of range.
std::int16_t storedLimit(std::optional<std::int32_t> field);
// A limit typed into the label dialog: a number rounded half to even and clamped to 1..127; nothing for
// text that is no number.
std::optional<std::int16_t> LimitOf(std::string_view text);

// What the value label dialog edits: the control's tooltip (its label), the limit or, for the Strobe, the
// face text, and the colour (a stored colour, see frmValueFrame.h).
struct ValueLabel {
    std::string Tip;
    std::int16_t Limit = kMaxLimit;
    std::string Face;
    std::int32_t Color = 0;

    friend bool operator==(const ValueLabel&, const ValueLabel&) = default;
};

}  // namespace veltmark::values
