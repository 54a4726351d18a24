/*
 * Converts record shapes between their text form and runs, sizes them, and reads one record's
 * bytes by walking the runs. append is where runs merge: adjacent runs of equal kind and width add
 * their counts. Growable arrays never merge, since each is written with its own descriptor.
 * parseShape and ShapeProbe both build through append, so a shape parsed from the section table
 * and one probed from a type compare equal when they describe the same bytes.
 */
#include "files/RecordShape.h"

#include <charconv>
#include <stdexcept>

namespace veltmark {
namespace {

// Accepts only a whole positive decimal; "0", "-3", "12a" or an empty string throw
// invalid_argument.
int number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0)
        throw std::invalid_argument("bad record shape: " + std::string(text));
    return value;
}

void append(RecordShape& shape, ShapeRun run) {
    if (!shape.empty()) {
        ShapeRun& last = shape.back();
        const bool sameRun = last.kind == run.kind && last.width == run.width && run.kind != ShapeRun::Growable;
        if (sameRun) {
            last.count += run.count;
            return;
        }
    }
    shape.push_back(run);
}

}  // namespace

RecordShape parseShape(std::string_view text) {
    RecordShape shape;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view token = text.substr(0, blank);
        // Keeps what follows the blank; a double blank gives an empty token, which is skipped
        // below.
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        if (token.empty()) continue;
        const std::size_t times = token.find('x');
        // For example, "Sx384" has times at 1, so count is 384 and unit is "S"; "768" has no x, so
        // count is 1 and unit is "768".
        const int count = times == std::string_view::npos ? 1 : number(token.substr(times + 1));
        const std::string_view unit = token.substr(0, times);
        switch (unit.front()) {
        case 'S': append(shape, {ShapeRun::Strings, count, 0}); break;
        case 'F': append(shape, {ShapeRun::Fixed, count, number(unit.substr(1))}); break;
        case 'A': append(shape, {ShapeRun::Growable, 1, number(unit.substr(1))}); break;
        // A bare number is a byte run whose length is the number itself.
        default: append(shape, {ShapeRun::Bytes, number(unit), 0}); break;
        }
    }
    return shape;
}

std::string shapeText(const RecordShape& shape) {
    std::string text;
    for (const ShapeRun& run : shape) {
        if (!text.empty()) text += ' ';
        // A count of 1 prints no suffix, so one fixed string of width 3 prints as "F3".
        const std::string times = run.count > 1 ? "x" + std::to_string(run.count) : "";
        switch (run.kind) {
        case ShapeRun::Bytes: text += std::to_string(run.count); break;
        case ShapeRun::Strings: text += "S" + times; break;
        case ShapeRun::Fixed: text += "F" + std::to_string(run.width) + times; break;
        case ShapeRun::Growable: text += "A" + std::to_string(run.width); break;
        }
    }
    return text;
}

int fixedBytes(const RecordShape& shape) {
    int total = 0;
    for (const ShapeRun& run : shape) {
        switch (run.kind) {
        case ShapeRun::Bytes: total += run.count; break;
        // An empty string is its 2-byte length prefix alone.
        case ShapeRun::Strings: total += 2 * run.count; break;
        case ShapeRun::Fixed: total += run.width * run.count; break;
        case ShapeRun::Growable: total += kGrowableDescriptorBytes; break;
        }
    }
    return total;
}

std::span<const std::uint8_t> readShaped(RecordReader& in, const RecordShape& shape) {
    const std::size_t start = in.position();
    for (const ShapeRun& run : shape) {
        switch (run.kind) {
        case ShapeRun::Bytes: in.take(static_cast<std::size_t>(run.count)); break;
        case ShapeRun::Fixed: in.take(static_cast<std::size_t>(run.count) * static_cast<std::size_t>(run.width)); break;
        case ShapeRun::Strings:
            // Each string is a 16-bit length followed by that many bytes; the loop stops once the
            // reader fails.
            for (int i = 0; i < run.count && in.ok(); ++i) {
                const std::uint8_t* p = in.take(2);
                if (p) in.take(codec::load<std::uint16_t>(p));
            }
            break;
        case ShapeRun::Growable: {
            std::int32_t count = 0;
            // Elements are taken only when the descriptor was read: count times the element width
            // bytes.
            if (in.growableDescriptor(static_cast<std::size_t>(run.width), count))
                in.take(static_cast<std::size_t>(count) * static_cast<std::size_t>(run.width));
            break;
        }
        }
        // Checking after each run returns an empty span at the first shortfall.
        if (!in.ok()) return {};
    }
    // For example, the shape "18 S" over a string of length 5 spans 18 + 2 + 5 = 25 bytes.
    return in.since(start);
}

// Going through append merges consecutive visitor calls, so u8 then i16 probe as a single 3-byte
// run, the same as "3" in the table.
void ShapeProbe::add(ShapeRun run) { append(shape, run); }

}  // namespace veltmark
