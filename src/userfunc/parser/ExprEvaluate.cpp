/*
 * Runs a compiled Program over a local array of doubles. Each Op pushes a value or rewrites the
 * values at the top, and End returns the top value. Comparisons give -1 or 0, and the bitwise
 * operators work on 32-bit patterns of the values. A callback gets a CallArgs whose span points at
 * its own arguments on this stack. Any step that sets an error code jumps to one exit, which
 * records the code on the parser.
 */
#include <cmath>

#include "engine/BasicMath.h"
#include "userfunc/parser/BitPattern.h"
#include "userfunc/parser/Builtins.h"
#include "userfunc/parser/ParserErrors.h"
#include "userfunc/parser/UCFastMath.h"

namespace veltmark::userfunc {

namespace {

// True is -1 and false is 0, so 3 > 2 gives -1 and 2 > 3 gives 0.
double truth(bool value) { return value ? -1.0 : 0.0; }

double power(double base, double exponent, int& error) {
    const double result = std::pow(base, exponent);
    // There is an error only when pow makes a NaN from operands that were not NaN, as (-8)^0.5
    // does, or when 0 is raised to a negative power, which pow returns as infinity. A NaN operand
    // passes through with no error.
    if ((std::isnan(result) && !std::isnan(base) && !std::isnan(exponent)) || (base == 0.0 && exponent < 0.0)) {
        error = kInvalidExponent;
    }
    return result;
}

}  // namespace

// Runs the code over a stack of this call's own, so that a callback may evaluate another program.
// A run-time error ends the evaluation with 0; what callbacks did before it stands.
double evaluateProgram(UCFastMath& parser, const Program& program) {
    // The compiler refuses code deeper than kStackSize, so no push below checks for room.
    double stack[kStackSize];
    double* top = stack;  // one past the top value
    int error = kNoError;
    for (const Op* op = program.code.data();; ++op) {
        switch (op->code) {
            case OpCode::Const: *top++ = op->value; break;
            case OpCode::Var: *top++ = *op->cell; break;
            // Slot counts from the bottom of this stack, not from the top, so formula parameters
            // pushed first stay at fixed positions while the body pushes more.
            case OpCode::Slot: *top++ = stack[op->arg]; break;
            // Subtracting from 0.0 gives +0 for an operand of 0, where plain negation would give
            // -0.
            case OpCode::Neg: top[-1] = 0.0 - top[-1]; break;
            case OpCode::Not: top[-1] = patternValue(~bitPattern32(top[-1])); break;
            // 50 becomes 0.5.
            case OpCode::Percent: top[-1] /= 100.0; break;
            case OpCode::Fact:
                top[-1] = factorial(top[-1], error);
                if (error != kNoError) [[unlikely]] {
                    goto failed;
                }
                break;
            case OpCode::Add: --top; top[-1] += top[0]; break;
            case OpCode::Sub: --top; top[-1] -= top[0]; break;
            case OpCode::Mul: --top; top[-1] *= top[0]; break;
            case OpCode::Div:
                --top;
                // The divisor was popped first, so top[0] is the right operand. -0.0 compares
                // equal to 0.0 and is refused as well.
                if (top[0] == 0.0) [[unlikely]] {
                    error = kDivisionByZero;
                    goto failed;
                }
                top[-1] /= top[0];
                break;
            case OpCode::AddConst: top[-1] += op->value; break;
            case OpCode::SubConst: top[-1] -= op->value; break;
            case OpCode::MulConst: top[-1] *= op->value; break;
            case OpCode::DivConst:
                if (op->value == 0.0) [[unlikely]] {
                    error = kDivisionByZero;
                    goto failed;
                }
                top[-1] /= op->value;
                break;
            case OpCode::AddVar: top[-1] += *op->cell; break;
            case OpCode::SubVar: top[-1] -= *op->cell; break;
            case OpCode::MulVar: top[-1] *= *op->cell; break;
            case OpCode::DivVar:
                if (*op->cell == 0.0) [[unlikely]] {
                    error = kDivisionByZero;
                    goto failed;
                }
                top[-1] /= *op->cell;
                break;
            case OpCode::Pow:
                --top;
                top[-1] = power(top[-1], top[0], error);
                if (error != kNoError) [[unlikely]] {
                    goto failed;
                }
                break;
            case OpCode::IntDiv:
            case OpCode::Mod:
                --top;
                // The divisor is tested after basic::toLong, so a divisor whose toLong is 0 is
                // refused even when it is not exactly 0.
                if (basic::toLong(top[0]) == 0) [[unlikely]] {
                    error = kIntegerDivisionByZero;
                    goto failed;
                }
                top[-1] = op->code == OpCode::Mod ? basic::mod(top[-1], top[0]) : basic::intDivide(top[-1], top[0]);
                break;
            case OpCode::Eq: --top; top[-1] = truth(top[-1] == top[0]); break;
            case OpCode::Ne: --top; top[-1] = truth(top[-1] != top[0]); break;
            case OpCode::Lt: --top; top[-1] = truth(top[-1] < top[0]); break;
            case OpCode::Le: --top; top[-1] = truth(top[-1] <= top[0]); break;
            case OpCode::Gt: --top; top[-1] = truth(top[-1] > top[0]); break;
            case OpCode::Ge: --top; top[-1] = truth(top[-1] >= top[0]); break;
            case OpCode::And: --top; top[-1] = patternValue(bitPattern32(top[-1]) & bitPattern32(top[0])); break;
            case OpCode::Or: --top; top[-1] = patternValue(bitPattern32(top[-1]) | bitPattern32(top[0])); break;
            case OpCode::Xor: --top; top[-1] = patternValue(bitPattern32(top[-1]) ^ bitPattern32(top[0])); break;
            case OpCode::Eqv: --top; top[-1] = patternValue(~(bitPattern32(top[-1]) ^ bitPattern32(top[0]))); break;
            case OpCode::Imp: --top; top[-1] = patternValue(~bitPattern32(top[-1]) | bitPattern32(top[0])); break;
            case OpCode::Builtin:
                top[-1] = op->fn(top[-1], parser, error);
                if (error != kNoError) [[unlikely]] {
                    goto failed;
                }
                break;
            case OpCode::Min: {
                // With arg 3 and values a, b, c on top, top drops by 2: top[-1] is a, top[0] is b
                // and top[1] is c, and the minimum lands where a was.
                top -= op->arg - 1;
                double best = top[-1];
                for (std::uint32_t i = 0; i + 1 < op->arg; ++i) {
                    // A NaN at top[i] loses every comparison and is skipped, but a NaN in the
                    // first value stays as the result.
                    best = top[i] < best ? top[i] : best;
                }
                top[-1] = best;
                break;
            }
            case OpCode::Max: {
                top -= op->arg - 1;
                double best = top[-1];
                for (std::uint32_t i = 0; i + 1 < op->arg; ++i) {
                    best = top[i] > best ? top[i] : best;
                }
                top[-1] = best;
                break;
            }
            case OpCode::Iif:
                // The condition, the true value and the false value were pushed in that order.
                // After top drops by 2 they sit at top[-1], top[0] and top[1], and the choice
                // replaces the condition.
                top -= 2;
                top[-1] = top[-1] != 0.0 ? top[0] : top[1];
                break;
            case OpCode::Rnd: *top++ = parser.random(); break;
            case OpCode::Call: {
                // The arguments are popped here, and the result is pushed where the first of them
                // was.
                top -= op->arg;
                CallArgs call;
                call.args = std::span<const double>(top, op->arg);
                call.user = op->site->user;
                call.parser = &parser;
                call.site = op->site;
                // The previous call is saved and put back, so a callback that evaluates another
                // program, whose calls replace currentCall_, still reads its own texts afterwards.
                // The CallArgs lives on this frame and must not outlive the callback.
                const CallArgs* saved = parser.currentCall_;
                parser.currentCall_ = &call;
                const double result = op->site->callback(call);
                parser.currentCall_ = saved;
                *top++ = result;
                break;
            }
            case OpCode::Collapse:
                // With arg 2 the stack [p1, p2, r] becomes [r]: the result overwrites the lowest
                // parameter, then the parameters above it are dropped.
                top[-1 - static_cast<std::ptrdiff_t>(op->arg)] = top[-1];
                top -= op->arg;
                break;
            case OpCode::End: return top[-1];
            default: __builtin_unreachable();  // the compiler emits no other code; spares the range check
        }
    }
failed:
    // Only the code is recorded, so the error data is empty.
    parser.setError(error);
    return 0.0;
}

}  // namespace veltmark::userfunc
