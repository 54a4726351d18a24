/*
 * Maps a ParserError code to its message. A table indexed by the code holds each text and whether
 * the error data is appended to it. The table has kLastParserError + 1 rows, and their order must
 * follow the enum's numbering.
 */
#include "userfunc/parser/ParserErrors.h"

#include <array>

namespace veltmark::userfunc {

namespace {

struct ErrorText {
    std::string_view text;
    bool withData;  // the error data follows the text
};

// Row n is the text for code n. Row 0 is never read. The kMessage row is empty with data, so that
// message is the data alone.
constexpr std::array<ErrorText, kLastParserError + 1> kErrorTexts{{
    {"", false},
    {"", true},
    {"Mismatched parenthesis", false},
    {"Undefined variable: ", true},
    {"Invalid binary number", false},
    {"Invalid octal number", false},
    {"Invalid hexadecimal number", false},
    {"Factorial overflow", false},
    {"Mismatched quotes", false},
    {"Invalid expression", false},
    {"Definition space is full", false},
    {"Undefined function: ", true},
    {"Invalid number args for ", true},
    {"Incorrect arg type for ", true},
    {"Division by 0", false},
    {"Integer division by 0", false},
    {"Invalid exponent value", false},
    {"Invalid value for SQR", false},
    {"Invalid value for LOG2", false},
    {"Invalid value for LOG10", false},
    {"Invalid value for LOG or LN", false},
    {"Invalid value for ASIN", false},
    {"Invalid value for ACOS", false},
    {"Invalid value for SEC", false},
    {"Invalid value for CSC", false},
    {"Invalid value for COT", false},
    {"Invalid value for COTH", false},
    {"Invalid value for CSCH", false},
    {"Invalid value for ACOSH", false},
    {"Invalid value for ATANH", false},
    {"Invalid value for ACOTH", false},
    {"Invalid value for ASECH", false},
    {"Invalid value for ACSCH", false},
}};

}  // namespace

std::string parserErrorText(int code, std::string_view data) {
    // Zero, negative codes and codes past the table all give an empty text.
    if (code <= kNoError || code > kLastParserError) {
        return {};
    }
    const ErrorText& entry = kErrorTexts[static_cast<std::size_t>(code)];
    std::string text(entry.text);
    if (entry.withData) {
        // For example, kUndefinedVariable with data "X1" gives "Undefined variable: X1". For a row
        // without data the data is dropped.
        text += data;
    }
    return text;
}

}  // namespace veltmark::userfunc
