// The language itself: numbers, operators, built-ins and the error codes of parsing and evaluating.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "userfunc/parser/ParserErrors.h"
#include "userfunc/parser/UCFastMath.h"

namespace veltmark::userfunc {
namespace {

struct Counter {
    int calls = 0;
};

// Counts calls through a Counter at the user pointer and returns its first argument unchanged.
double countCall(const CallArgs& call) {
    ++static_cast<Counter*>(call.user)->calls;
    return call.args[0];
}

class Expression : public ::testing::Test {
protected:
    double eval(const std::string& text) {
        const int handle = parser.ucParse(text);
        EXPECT_NE(handle, 0) << text << ": error " << parser.GetParserError() << " " << parser.GetParserErrorData();
        return parser.ucEvaluate(handle);
    }

    UCFastMath parser;
};

TEST_F(Expression, OperatorsAndBuiltinsGiveTheirDocumentedValues) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"#h7F", 127}, {"#b1110", 14}, {"#hFFFFFFFF", -1}, {"35%", 0.35}, {"5!", 120}, {"Fact(5)", 120},
        {"2 ^ 10", 1024}, {"-2 ^ 2", -4}, {"2 ^ -1", 0.5}, {"2 ^ 3 ^ 2", 64}, {"1.5e3", 1500}, {".5 * 4", 2}, {"2E-2", 0.02}, {"1e-999", 0},
        {"7 \\ 2", 3}, {"-7 \\ 2", -3}, {"7.5 \\ 2", 4}, {"-7 Mod 3", -1}, {"7 mod -3", 1}, {"5.5 Mod 2", 0},
        {"6 Eqv 9", -16}, {"1 Imp 5", -1}, {"Not(12)", -13}, {"Not 3 = 3", 0}, {"(#b101 And #h1E)", 4},
        {"(13 Or 6)", 15}, {"(9 Xor 3)", 10}, {"(3 = 3)", -1}, {"3 <> 3", 0}, {"2 < 3", -1}, {"3 <= 2", 0},
        {"3 > 2", -1}, {"2 >= 3", 0}, {"1 + 2 * 3", 7}, {"10 - 4 - 3", 3}, {"2 + 3 = 5", -1},
        {"1 Or 2 And 0", 1}, {"8 \\ 2 Mod 3", 1}, {"2147483648 And 1", 0}, {"2147483648 Or 0", -2147483648.0},
        {"Exp2(3)", 8}, {"Exp10(3)", 1000}, {"Log2(8)", 3}, {"Log10(100)", 2}, {"Exp(0)", 1}, {"Log(1)", 0},
        {"Sgn(-3)", -1}, {"Sgn(0)", 0}, {"Sgn(2)", 1}, {"Abs(-2.5)", 2.5}, {"Ceil(2.1)", 3}, {"Ceil(-2.5)", -2},
        {"Int(-2.5)", -3}, {"Int(2.5)", 2}, {"Fract(-2.25)", -0.25}, {"Sqr(16)", 4},
        {"Min(3, 1, 2)", 1}, {"Max(3, 1, 2)", 3}, {"min(max(0, 200), 127)", 127}, {"IIF(0, 1, 2)", 2},
        {"iif(-1, 1, 2)", 1}, {"SINEH(0)", 0}, {"Acosh(1)", 0}, {"Atanh(0)", 0},
    };
    // The error code must also be 0 after each case.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(eval(c.text), c.value) << c.text;
        EXPECT_EQ(parser.GetParserError(), 0) << c.text;
    }
}

TEST_F(Expression, TrigFollowsTheModeAndHitsWholeQuarterTurnsExactly) {
    // In the default mode Atan(1) * 2 is half of pi, so its sine is 1 within rounding.
    EXPECT_NEAR(eval("sin(Atan(1) * 2)"), 1.0, 1e-15);
    // Mode 2 makes a quarter turn 90. Whole quarter turns must give exactly 0, 1 or -1, as
    // EXPECT_EQ demands.
    parser.ucSetTrigMode(2);
    EXPECT_EQ(eval("sin(90)"), 1.0);
    EXPECT_EQ(eval("sin(180)"), 0.0);
    EXPECT_EQ(eval("cos(90)"), 0.0);
    EXPECT_EQ(eval("cos(-180)"), -1.0);
    EXPECT_EQ(eval("sin(-450)"), -1.0);
    EXPECT_DOUBLE_EQ(eval("sin(30)"), 0.5);
    EXPECT_DOUBLE_EQ(eval("Atan(1)"), 45.0);
    EXPECT_DOUBLE_EQ(eval("Acos(0)"), 90.0);
    EXPECT_EQ(parser.ucGetTrigMode(), 2);
    // Mode 3 makes a quarter turn 100, so sin(100) is 1 and tan(50) is 1.
    parser.ucSetTrigMode(3);
    EXPECT_EQ(eval("sin(100)"), 1.0);
    EXPECT_DOUBLE_EQ(eval("tan(50)"), 1.0);
}

// IIF is not short-circuit: the condition and both branches all run, three calls in total, and the
// result 2 comes from Count(2).
TEST_F(Expression, IifEvaluatesAllThreeArguments) {
    Counter counter;
    ASSERT_TRUE(parser.DefineFunction("Count(1)", countCall, &counter));
    EXPECT_EQ(eval("IIF(Count(1), Count(2), Count(3))"), 2);
    EXPECT_EQ(counter.calls, 3);
}

TEST_F(Expression, ParseErrorsCarryTheirCodeAndData) {
    parser.DefineVariable("Known=1");
    // 5000 opening parentheses are refused with kMessage rather than a parenthesis error.
    const std::string deep(5000, '(');
    const struct {
        const char* text;
        int code;
        const char* data;
    } cases[] = {
        {"(1+2", kMismatchedParenthesis, nullptr},
        {"1+2)", kMismatchedParenthesis, nullptr},
        {"abs(1", kMismatchedParenthesis, nullptr},
        {"foo(1)", kUndefinedFunction, "foo"},
        {"x+1", kUndefinedVariable, "x"},
        {"abs(1, 2)", kInvalidArgCount, "abs"},
        {"min(1)", kInvalidArgCount, "min"},
        {"\"open", kMismatchedQuotes, nullptr},
        {"abs(\"open)", kMismatchedQuotes, nullptr},
        {"#b102", kInvalidBinary, nullptr},
        {"#hFFFFFFFF0", kInvalidHex, nullptr},
        {"#hXY", kInvalidHex, nullptr},
        {"1 +", kInvalidExpression, nullptr},
        {"", kInvalidExpression, nullptr},
        {"1 2", kInvalidExpression, nullptr},
        {"abs(1,,2)", kInvalidExpression, nullptr},
        {"known @ 2", kInvalidExpression, nullptr},
        {"abs(\"text\")", kIncorrectArgType, "abs"},
        {deep.c_str(), kMessage, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parser.ucParse(c.text), 0) << c.text;
        EXPECT_EQ(parser.GetParserError(), c.code) << c.text;
        // Error data is checked only where a name is expected.
        if (c.data != nullptr) {
            EXPECT_EQ(parser.GetParserErrorData(), c.data) << c.text;
        }
    }
}

TEST_F(Expression, RunTimeErrorsEndTheEvaluationWithZeroAfterWhatWentBefore) {
    Counter counter;
    parser.DefineFunction("Count(1)", countCall, &counter);
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"Count(1) + 1/0", kDivisionByZero}, {"1\\0", kIntegerDivisionByZero}, {"1 Mod 0.4", kIntegerDivisionByZero},
        {"171!", kFactorialOverflow}, {"(-1)!", kFactorialOverflow}, {"(-8) ^ 0.5", kInvalidExponent},
        {"0 ^ -1", kInvalidExponent}, {"Sqr(-1)", kInvalidSqr}, {"Log2(0)", kInvalidLog2},
        {"Log10(-1)", kInvalidLog10}, {"Log(0)", kInvalidLog}, {"Asin(2)", kInvalidAsin}, {"Acos(-2)", kInvalidAcos},
        {"Cot(0)", kInvalidCot}, {"Csc(0)", kInvalidCsc}, {"Coth(0)", kInvalidCoth}, {"Csch(0)", kInvalidCsch},
        {"Acosh(0.5)", kInvalidAcosh}, {"Atanh(1)", kInvalidAtanh}, {"Acoth(0.5)", kInvalidAcoth},
        {"Asech(2)", kInvalidAsech}, {"Acsch(0)", kInvalidAcsch},
    };
    // Each case parses but fails on evaluation with value 0. Count(1) before 1/0 still ran, so
    // calls ends at 1. 1 Mod 0.4 rounds 0.4 to 0, giving an integer division by zero, and 171!
    // overflows a double where 170! does not.
    for (const auto& c : cases) {
        const int handle = parser.ucParse(c.text);
        ASSERT_NE(handle, 0) << c.text;
        EXPECT_EQ(parser.ucEvaluate(handle), 0.0) << c.text;
        EXPECT_EQ(parser.GetParserError(), c.code) << c.text;
    }
    EXPECT_EQ(counter.calls, 1);
    parser.ucSetTrigMode(2);
    // In degree mode the cosine of 90 is exactly 0, so Sec fails.
    EXPECT_EQ(parser.ucEvaluate(parser.ucParse("Sec(90)")), 0.0);
    EXPECT_EQ(parser.GetParserError(), kInvalidSec);
    // A successful evaluation clears the previous error.
    EXPECT_EQ(parser.ucEvaluate(parser.ucParse("1+1")), 2.0);
    EXPECT_EQ(parser.GetParserError(), 0);
}

TEST_F(Expression, ErrorTextsFollowTheCodes) {
    // The text joins a code's wording with the stored data, so asking for kUndefinedVariable
    // reuses "foo" from the last error. kMessage shows the data alone, and 0 or an unknown code
    // gives an empty text.
    EXPECT_EQ(parser.ucParse("foo(1)"), 0);
    EXPECT_EQ(parser.GetParserErrorText(), "Undefined function: foo");
    EXPECT_EQ(parser.GetParserErrorText(kUndefinedVariable), "Undefined variable: foo");
    EXPECT_EQ(parser.GetParserErrorText(kMessage), "foo");
    EXPECT_EQ(parser.GetParserErrorText(kDivisionByZero), "Division by 0");
    EXPECT_EQ(parser.GetParserErrorText(kInvalidAcsch), "Invalid value for ACSCH");
    EXPECT_EQ(parser.GetParserErrorText(0), "");
    EXPECT_EQ(parser.GetParserErrorText(33), "");
}

}  // namespace
}  // namespace veltmark::userfunc
