// Error codes of parsing and evaluation, numbered as the user-function editor expects them.
#pragma once
#include <string>
#include <string_view>

namespace veltmark::userfunc {

enum ParserError : int {
    kNoError = 0,
    kMessage = 1,  // the error data is the whole message
    kMismatchedParenthesis,
    kUndefinedVariable,
    kInvalidBinary,
    kInvalidOctal,
    kInvalidHex,
    kFactorialOverflow,
    kMismatchedQuotes,
    kInvalidExpression,
    kDefinitionSpaceFull,
    kUndefinedFunction,
    kInvalidArgCount,
    kIncorrectArgType,
    kDivisionByZero,
    kIntegerDivisionByZero,
    kInvalidExponent,
    kInvalidSqr,
    kInvalidLog2,
    kInvalidLog10,
    kInvalidLog,
    kInvalidAsin,
    kInvalidAcos,
    kInvalidSec,
    kInvalidCsc,
    kInvalidCot,
    kInvalidCoth,
    kInvalidCsch,
    kInvalidAcosh,
    kInvalidAtanh,
    kInvalidAcoth,
    kInvalidAsech,
    kInvalidAcsch,
};

inline constexpr int kLastParserError = kInvalidAcsch;

// The message for a code, with the name or token it concerns; empty for 0 and unknown codes.
std::string parserErrorText(int code, std::string_view data);

}  // namespace veltmark::userfunc
