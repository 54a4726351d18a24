/*
 * Holds the one-argument math functions, the table of names that findBuiltin searches, and the
 * factorial lookup. Each function takes the value, the parser (read only for its trig mode) and an
 * error slot. On a domain error, fail stores a parser error code in the slot and the function
 * returns 0. In degree or grad mode the trig functions go through sineIn, which reduces the angle
 * to an exact quarter turn, and the inverse functions convert their radian result back with
 * fromRadians. MIN, MAX, IIF and RND have no function pointer, because the compiler emits their
 * own opcodes.
 */
#include "userfunc/parser/Builtins.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/BasicMath.h"
#include "userfunc/parser/ParserErrors.h"
#include "userfunc/parser/UCFastMath.h"

namespace veltmark::userfunc {

namespace {

// Used to scale between radians and the quarter turn of the current mode: 90 degrees or 100 grads
// equal kHalfPi radians.
constexpr double kHalfPi = std::numbers::pi / 2.0;

// A quarter turn in the units of the trig mode; radians have no whole quarter turn.
double quarterTurn(const UCFastMath& parser) {
    switch (parser.trigMode()) {
        case TrigMode::Degree: return 90.0;
        case TrigMode::Grad: return 100.0;
        case TrigMode::Radian: break;
    }
    // A result of 0 tells sineIn and fromRadians to work in plain radians.
    return 0.0;
}

// Sine of x quarter turns shifted by `shift` quarters. Degrees and grads are reduced to the nearest
// whole quarter turn exactly, so sin(180) is 0 and cos(90) is 0 rather than a rounding residue.
double sineIn(double x, const UCFastMath& parser, int shift) {
    const double quarter = quarterTurn(parser);
    // Radian mode: shift 0 gives the sine and shift 1 the cosine, with no reduction.
    if (quarter == 0.0) {
        return shift == 0 ? std::sin(x) : std::cos(x);
    }
    // fmod of an infinity is NaN, so NaN and infinite inputs return NaN here and never reach the
    // int cast of quarters below.
    if (!std::isfinite(x)) {
        return std::nan("");
    }
    // fmod keeps the sign of x, so turn lies strictly between minus and plus one full turn; 450
    // degrees gives 90.
    const double turn = std::fmod(x, 4.0 * quarter);
    // For x = 180 degrees: turn 180, quarters 2, angle 0, so case 2 gives 0 - sin(0) = 0 exactly.
    const double quarters = std::nearbyint(turn / quarter);
    // The leftover angle lies within half a quarter of a whole quarter turn and is converted to
    // radians here.
    const double angle = (turn - quarters * quarter) * (kHalfPi / quarter);
    // The & 3 also handles negative counts: -90 degrees gives quarters -1, and -1 & 3 is 3, so the
    // result is -cos(0) = -1. Adding shift 1 turns the sine into a cosine, since cos x = sin(x +
    // one quarter).
    switch ((static_cast<int>(quarters) + shift) & 3) {
        // Adding or subtracting from +0.0 turns a -0.0 into +0.0, so a zero result never shows a
        // minus sign.
        case 0: return std::sin(angle) + 0.0;
        case 1: return std::cos(angle) + 0.0;
        case 2: return 0.0 - std::sin(angle);
        default: return 0.0 - std::cos(angle);
    }
}

// In degrees this multiplies by 90 / (pi / 2), that is by 180 / pi.
double fromRadians(double radians, const UCFastMath& parser) {
    const double quarter = quarterTurn(parser);
    return quarter == 0.0 ? radians : radians * (quarter / kHalfPi);
}

// Stores the code and returns 0, which is the value every failing function yields.
double fail(int& error, int code) {
    error = code;
    return 0.0;
}

double fnAbs(double x, const UCFastMath&, int&) { return std::fabs(x); }
// CEIL is the negation of INT of the negated value.
double fnCeil(double x, const UCFastMath&, int&) { return 0.0 - basic::intOf(-x); }
double fnInt(double x, const UCFastMath&, int&) { return basic::intOf(x); }
double fnFract(double x, const UCFastMath&, int&) { return x - basic::fixOf(x); }
// NaN fails both comparisons and gives 0.
double fnSgn(double x, const UCFastMath&, int&) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }
// NaN is not below 0, so it reaches sqrt and yields NaN without an error.
double fnSqr(double x, const UCFastMath&, int& e) { return x < 0 ? fail(e, kInvalidSqr) : std::sqrt(x); }
double fnFact(double x, const UCFastMath&, int& e) { return factorial(x, e); }
double fnExp(double x, const UCFastMath&, int&) { return std::exp(x); }
double fnExp2(double x, const UCFastMath&, int&) { return std::exp2(x); }
double fnExp10(double x, const UCFastMath&, int&) { return std::pow(10.0, x); }
// Zero, negatives and NaN all fail x > 0 and set the error, as in the two functions below.
double fnLog(double x, const UCFastMath&, int& e) { return x > 0 ? std::log(x) : fail(e, kInvalidLog); }
double fnLog2(double x, const UCFastMath&, int& e) { return x > 0 ? std::log2(x) : fail(e, kInvalidLog2); }
double fnLog10(double x, const UCFastMath&, int& e) { return x > 0 ? std::log10(x) : fail(e, kInvalidLog10); }

double fnSin(double x, const UCFastMath& p, int&) { return p.trigMode() == TrigMode::Radian ? std::sin(x) : sineIn(x, p, 0); }
double fnCos(double x, const UCFastMath& p, int&) { return p.trigMode() == TrigMode::Radian ? std::cos(x) : sineIn(x, p, 1); }
// The zero test here only catches odd quarter turns in degree or grad mode. In radians cos(pi / 2)
// is not exactly 0, so the result is a large finite value instead.
double fnTan(double x, const UCFastMath& p, int& e) {
    const double c = sineIn(x, p, 1);
    return c == 0.0 ? fail(e, kDivisionByZero) : sineIn(x, p, 0) / c;
}
double fnSec(double x, const UCFastMath& p, int& e) {
    const double c = sineIn(x, p, 1);
    return c == 0.0 ? fail(e, kInvalidSec) : 1.0 / c;
}
double fnCsc(double x, const UCFastMath& p, int& e) {
    const double s = sineIn(x, p, 0);
    return s == 0.0 ? fail(e, kInvalidCsc) : 1.0 / s;
}
double fnCot(double x, const UCFastMath& p, int& e) {
    const double s = sineIn(x, p, 0);
    return s == 0.0 ? fail(e, kInvalidCot) : sineIn(x, p, 1) / s;
}
// NaN fails the range test, so it sets the error rather than returning NaN; the same holds for
// ACOS.
double fnAsin(double x, const UCFastMath& p, int& e) {
    return std::fabs(x) <= 1.0 ? fromRadians(std::asin(x), p) : fail(e, kInvalidAsin);
}
double fnAcos(double x, const UCFastMath& p, int& e) {
    return std::fabs(x) <= 1.0 ? fromRadians(std::acos(x), p) : fail(e, kInvalidAcos);
}
double fnAtan(double x, const UCFastMath& p, int&) { return fromRadians(std::atan(x), p); }

double fnSinh(double x, const UCFastMath&, int&) { return std::sinh(x); }
double fnCosh(double x, const UCFastMath&, int&) { return std::cosh(x); }
double fnTanh(double x, const UCFastMath&, int&) { return std::tanh(x); }
double fnCoth(double x, const UCFastMath&, int& e) { return x == 0 ? fail(e, kInvalidCoth) : 1.0 / std::tanh(x); }
// No error case is needed, because cosh is at least 1.
double fnSech(double x, const UCFastMath&, int&) { return 1.0 / std::cosh(x); }
double fnCsch(double x, const UCFastMath&, int& e) { return x == 0 ? fail(e, kInvalidCsch) : 1.0 / std::sinh(x); }
double fnAsinh(double x, const UCFastMath&, int&) { return std::asinh(x); }
double fnAcosh(double x, const UCFastMath&, int& e) { return x >= 1 ? std::acosh(x) : fail(e, kInvalidAcosh); }
double fnAtanh(double x, const UCFastMath&, int& e) {
    return std::fabs(x) < 1 ? std::atanh(x) : fail(e, kInvalidAtanh);
}
double fnAcoth(double x, const UCFastMath&, int& e) {
    // Uses acoth x = atanh(1 / x), which is defined only for |x| > 1.
    return std::fabs(x) > 1 ? std::atanh(1.0 / x) : fail(e, kInvalidAcoth);
}
double fnAsech(double x, const UCFastMath&, int& e) {
    // Uses asech x = acosh(1 / x), which needs 0 < x <= 1.
    return x > 0 && x <= 1 ? std::acosh(1.0 / x) : fail(e, kInvalidAsech);
}
double fnAcsch(double x, const UCFastMath&, int& e) { return x != 0 ? std::asinh(1.0 / x) : fail(e, kInvalidAcsch); }

// A maximum argument count that no call can exceed.
constexpr std::uint32_t kAnyCount = 0xFFFFFFFFu;

// Searched in order by findBuiltin. The entries with OpCode::Builtin take exactly one argument and
// supply fn. MIN and MAX take two or more, IIF takes three, and RND takes none.
constexpr std::array kBuiltins{
    Builtin{"ABS", 1, 1, OpCode::Builtin, fnAbs},
    Builtin{"CEIL", 1, 1, OpCode::Builtin, fnCeil},
    Builtin{"INT", 1, 1, OpCode::Builtin, fnInt},
    Builtin{"FRACT", 1, 1, OpCode::Builtin, fnFract},
    Builtin{"SGN", 1, 1, OpCode::Builtin, fnSgn},
    Builtin{"SQR", 1, 1, OpCode::Builtin, fnSqr},
    Builtin{"FACT", 1, 1, OpCode::Builtin, fnFact},
    Builtin{"EXP", 1, 1, OpCode::Builtin, fnExp},
    Builtin{"EXP2", 1, 1, OpCode::Builtin, fnExp2},
    Builtin{"EXP10", 1, 1, OpCode::Builtin, fnExp10},
    Builtin{"LOG", 1, 1, OpCode::Builtin, fnLog},
    Builtin{"LOG2", 1, 1, OpCode::Builtin, fnLog2},
    Builtin{"LOG10", 1, 1, OpCode::Builtin, fnLog10},
    Builtin{"SIN", 1, 1, OpCode::Builtin, fnSin},
    Builtin{"COS", 1, 1, OpCode::Builtin, fnCos},
    Builtin{"TAN", 1, 1, OpCode::Builtin, fnTan},
    Builtin{"ASIN", 1, 1, OpCode::Builtin, fnAsin},
    Builtin{"ACOS", 1, 1, OpCode::Builtin, fnAcos},
    Builtin{"ATAN", 1, 1, OpCode::Builtin, fnAtan},
    Builtin{"SEC", 1, 1, OpCode::Builtin, fnSec},
    Builtin{"CSC", 1, 1, OpCode::Builtin, fnCsc},
    Builtin{"COT", 1, 1, OpCode::Builtin, fnCot},
    Builtin{"SINH", 1, 1, OpCode::Builtin, fnSinh},
    Builtin{"SINEH", 1, 1, OpCode::Builtin, fnSinh},  // the spelling the function menu inserts
    Builtin{"COSH", 1, 1, OpCode::Builtin, fnCosh},
    Builtin{"TANH", 1, 1, OpCode::Builtin, fnTanh},
    Builtin{"COTH", 1, 1, OpCode::Builtin, fnCoth},
    Builtin{"SECH", 1, 1, OpCode::Builtin, fnSech},
    Builtin{"CSCH", 1, 1, OpCode::Builtin, fnCsch},
    Builtin{"ASINH", 1, 1, OpCode::Builtin, fnAsinh},
    Builtin{"ACOSH", 1, 1, OpCode::Builtin, fnAcosh},
    Builtin{"ATANH", 1, 1, OpCode::Builtin, fnAtanh},
    Builtin{"ACOTH", 1, 1, OpCode::Builtin, fnAcoth},
    Builtin{"ASECH", 1, 1, OpCode::Builtin, fnAsech},
    Builtin{"ACSCH", 1, 1, OpCode::Builtin, fnAcsch},
    Builtin{"MIN", 2, kAnyCount, OpCode::Min, nullptr},
    Builtin{"MAX", 2, kAnyCount, OpCode::Max, nullptr},
    Builtin{"IIF", 3, 3, OpCode::Iif, nullptr},
    Builtin{"RND", 0, 0, OpCode::Rnd, nullptr},
};

// Products in ascending order, as a loop would form them at run time.
constexpr std::array<double, 171> kFactorials = [] {
    // Entries 0! to 170! are filled in, since 171! is beyond the largest double. For example,
    // table[5] = table[4] * 5 = 24 * 5 = 120.
    std::array<double, 171> table{};
    table[0] = 1.0;
    for (std::size_t n = 1; n < table.size(); ++n) {
        table[n] = table[n - 1] * static_cast<double>(n);
    }
    return table;
}();

}  // namespace

// A linear search for an exact match, so the key must already be in upper case.
const Builtin* findBuiltin(std::string_view key) {
    for (const Builtin& builtin : kBuiltins) {
        if (builtin.name == key) {
            return &builtin;
        }
    }
    return nullptr;
}

// Rounding is half to even, so 2.5 gives 2! = 2 and 170.5 gives 170!. A value of 171, a negative
// value or NaN fails the range test and sets kFactorialOverflow.
double factorial(double n, int& error) {
    const double whole = basic::roundHalfEven(n);
    if (!(whole >= 0.0 && whole <= 170.0)) {
        return fail(error, kFactorialOverflow);
    }
    return kFactorials[static_cast<std::size_t>(whole)];
}

}  // namespace veltmark::userfunc
