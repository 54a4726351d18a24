// The functions every expression may call without their being defined: the names, how many arguments
// each takes and how the compiler turns a call into code.
#pragma once
#include <cstdint>
#include <string_view>

#include "userfunc/parser/ExprProgram.h"

namespace veltmark::userfunc {

struct Builtin {
    std::string_view name;  // upper case
    std::uint32_t minArgs;
    std::uint32_t maxArgs;
    OpCode code;            // Builtin for the one-argument functions of fn
    BuiltinFn fn;
};

// The built-in of that upper-case name, or nullptr.
const Builtin* findBuiltin(std::string_view key);

// Factorial of a whole 0..170, the only range a double holds; error 7 outside it.
double factorial(double n, int& error);

}  // namespace veltmark::userfunc
