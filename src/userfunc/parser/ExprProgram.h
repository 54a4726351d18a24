// A compiled expression: flat code over a value stack, with every name already resolved to a cell, a
// constant, a built-in or a callback, so that evaluating it never looks at text and never allocates.
#pragma once
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltmark::userfunc {

class UCFastMath;
struct CallSite;
struct Program;

// A variable: a number or a text, reached by its handle. Cells never move, so compiled code holds their
// addresses; a released handle's cell is reused by the next variable defined.
struct VarCell {
    double value = 0.0;
    std::string text;
    bool isText = false;
    bool inUse = false;
    std::string key;  // upper-case name without "$"
};

// What a callback receives for one call: its arguments (defaults filled in) and, for text arguments,
// their texts. The span points into the caller's stack and lives only for the call.
struct CallArgs {
    std::span<const double> args;
    void* user = nullptr;
    UCFastMath* parser = nullptr;
    const CallSite* site = nullptr;

    // Text of argument n, counted from 1 over all arguments; empty for a numeric argument.
    std::string_view text(int n) const;
};

using Callback = double (*)(const CallArgs& call);

// Built-in functions of one argument; they may set error to a code and end the evaluation.
using BuiltinFn = double (*)(double x, const UCFastMath& parser, int& error);

enum class OpCode : std::uint8_t {
    Const, Var, Slot,                                    // push a value
    Neg, Not, Percent, Fact,                             // unary, on the top value
    Add, Sub, Mul, Div, Pow, IntDiv, Mod,                // arithmetic
    AddConst, SubConst, MulConst, DivConst,              // the same with the right operand in the op,
    AddVar, SubVar, MulVar, DivVar,                      // saving a dispatch for the commonest forms
    Eq, Ne, Lt, Le, Gt, Ge,                              // comparisons giving -1 or 0
    And, Or, Xor, Eqv, Imp,                              // bitwise on 32-bit patterns
    Builtin, Min, Max, Iif, Rnd,                         // built-in functions
    Call,                                                // a callback, argument count in arg
    Collapse,                                            // drop arg values below the top (formula arguments)
    End,
};

struct Op {
    OpCode code = OpCode::End;
    std::uint32_t arg = 0;
    union {
        double value;
        const double* cell;
        BuiltinFn fn;
        const CallSite* site;
    };
    Op() : value(0.0) {}
};

// A text argument of a call: a constant of the program or the current text of a variable.
struct TextRef {
    const std::string* constant = nullptr;
    const VarCell* variable = nullptr;
};

struct CallSite {
    Callback callback = nullptr;
    void* user = nullptr;
    std::uint32_t argCount = 0;
    std::vector<TextRef> texts;  // one per argument, or empty when the call has no text argument
};

struct Program {
    std::vector<Op> code;
    std::uint32_t maxDepth = 0;
    std::deque<std::string> texts;    // constants of text arguments; a deque keeps their addresses
    std::deque<CallSite> calls;       // likewise for the call sites the code points at
};

// Values held on one evaluation's stack; deeper code is refused when it is compiled.
inline constexpr std::uint32_t kStackSize = 256;

}  // namespace veltmark::userfunc
