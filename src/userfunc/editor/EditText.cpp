/*
 * Text helpers the editor applies to user input: line breaks become "~" for storage and back,
 * white space is squeezed or trimmed, names are cut and upper-cased, ";" remarks are stripped, and
 * a test value is formatted as hex, binary and decimal.
 */
#include "userfunc/editor/EditText.h"

#include <cctype>
#include <charconv>

#include "userfunc/parser/BitPattern.h"

namespace veltmark::userfunc {

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string toStoredBody(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR LF pair counts as one break, and a lone CR or LF is one break each, so
            // "a\r\nb\rc" becomes "a~b~c".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.push_back('~');
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string fromStoredBody(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '~') c = '\n';
    return out;
}

std::string squeezed(std::string_view text) {
    std::string out;
    bool gap = false;
    for (const char c : text) {
        if (isSpace(c)) {
            // A gap is only recorded after some text, so leading white space vanishes; trailing
            // white space leaves a gap that nothing follows, so it vanishes too: "  a \t b " gives
            // "a b".
            gap = !out.empty();
            continue;
        }
        if (gap) out.push_back(' ');
        gap = false;
        out.push_back(c);
    }
    return out;
}

std::string trimmedText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string nameRule(std::string_view text) {
    std::string name = squeezed(text);
    // With no blank, find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find(' '));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string StripComments(std::string_view text) {
    // "~" is not white space, so it survives squeezing and still marks the line ends the remarks
    // run to.
    std::string body = squeezed(toStoredBody(text));
    for (std::size_t p = body.find(';'); p != std::string::npos; p = body.find(';')) {
        const std::size_t q = body.find('~', p);
        // The "~" is erased with the remark: "x=1 ;c\ny=2" becomes "x=1 ;c~y=2" and then "x=1
        // y=2".
        body.erase(p, q == std::string::npos ? std::string::npos : q - p + 1);
    }
    for (char& c : body)
        if (c == '~') c = ' ';
    return body;
}

std::string testCaption(double value) {
    const std::uint32_t pattern = bitPattern32(value);
    std::string hex(8, '0');
    const auto h = std::to_chars(hex.data(), hex.data() + hex.size(), pattern, 16);
    // to_chars writes no leading zeros, so the strings are cut to what it wrote: a pattern of 255
    // gives "FF" and "11111111".
    hex.resize(static_cast<std::size_t>(h.ptr - hex.data()));
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string bin(32, '0');
    const auto b = std::to_chars(bin.data(), bin.data() + bin.size(), pattern, 2);
    bin.resize(static_cast<std::size_t>(b.ptr - bin.data()));

    double shown = value;
    // Only the decimal part is clamped to the Long range; the hex and binary show the full
    // pattern.
    if (shown > 2147483648.0) shown = 2147483648.0;
    if (shown < -2147483648.0) shown = -2147483648.0;
    char decimal[32];
    const auto d = std::to_chars(decimal, decimal + sizeof decimal, shown, std::chars_format::general, 15);
    return "Hex: " + hex + "   Bin: " + bin + "  Decimal: " + std::string(decimal, d.ptr);
}

std::string afterSlotNumber(std::string_view text) {
    const std::size_t dot = text.find('.');
    return trimmedText(dot == std::string_view::npos ? text : text.substr(dot + 1));
}

}  // namespace veltmark::userfunc
