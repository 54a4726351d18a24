// Functions, formulas, aliases, hooks and variables defined from outside the language.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "userfunc/parser/ParserErrors.h"
#include "userfunc/parser/UCFastMath.h"

namespace veltmark::userfunc {
namespace {

// What a callback saw, for the tests to look at.
struct Seen {
    // Arguments of the latest call with defaults already filled in, so a test can tell which
    // defaults the parser supplied.
    std::vector<double> args;
    // Text of each argument, by 1-based position. The Tip cases show it is empty for a numeric
    // argument.
    std::vector<std::string> texts;
    int calls = 0;
};

// Shared callback whose user pointer must point to a Seen. It overwrites rather than appends, so
// each check sees only the latest call. It returns the argument count, so Switch(1, 2) giving 3
// proves the default f was added.
double record(const CallArgs& call) {
    auto& seen = *static_cast<Seen*>(call.user);
    ++seen.calls;
    seen.args.assign(call.args.begin(), call.args.end());
    seen.texts.clear();
    for (int n = 1; n <= static_cast<int>(call.args.size()); ++n) {
        seen.texts.emplace_back(call.text(n));
        // call.text(n) and the parser's GetParamStr(n) must agree for every position while the
        // callback runs.
        EXPECT_EQ(call.parser->GetParamStr(n), seen.texts.back());
    }
    return static_cast<double>(call.args.size());
}

double sum(const CallArgs& call) {
    double total = 0;
    for (const double value : call.args) {
        total += value;
    }
    return total;
}

double one(const CallArgs&) { return 1; }
double two(const CallArgs&) { return 2; }

// Re-enters the parser during an evaluation and takes its first argument as a handle from ucParse.
double evaluateHandle(const CallArgs& call) {
    return call.parser->ucEvaluate(static_cast<int>(call.args[0]));
}

class Definitions : public ::testing::Test {
protected:
    // A handle of 0 means the parse failed. The code and data are printed and the handle is still
    // evaluated, so the test goes on.
    double eval(const std::string& text) {
        const int handle = parser.ucParse(text);
        EXPECT_NE(handle, 0) << text << ": error " << parser.GetParserError() << " " << parser.GetParserErrorData();
        return parser.ucEvaluate(handle);
    }

    UCFastMath parser;
};

TEST_F(Definitions, FormulasOfTheLibraryGiveTheirValues) {
    for (const char* formula : {"LIM(n)=min(max(0,n),127)", "Wrap(n)=int(n) mod 128", "Frac(x)=abs(abs(x)-int(abs(x)))",
                                "pBlue(color)=(color \\ 65536) Mod 256", "pGreen(color)=(color \\ 256) Mod 256",
                                "pRed(color)=color Mod 256"}) {
        ASSERT_TRUE(parser.DefineFunction(formula)) << formula;
    }
    EXPECT_EQ(eval("LIM(200)"), 127);
    EXPECT_EQ(eval("lim(-3) + Lim(64)"), 64);
    EXPECT_EQ(eval("Wrap(130)"), 2);
    EXPECT_EQ(eval("Frac(-2.25)"), 0.25);
    EXPECT_EQ(eval("pRed(16711935)"), 255);
    EXPECT_EQ(eval("pGreen(16711935)"), 0);
    EXPECT_EQ(eval("pBlue(16711935)"), 255);
    // Wrap(250) = 122, doubled to 244 and limited to 127. pRed(3) = 3, so the sum is 130.
    EXPECT_EQ(eval("Lim(Wrap(250) * 2) + pRed(1 + 2)"), 127 + 3);
}

TEST_F(Definitions, AFormulaThatDoesNotReadIsRefused) {
    // A formula naming an unknown variable is refused and defines nothing, so Bad(1) fails to
    // parse afterwards.
    EXPECT_FALSE(parser.DefineFunction("Bad(n)=n + nothing"));
    EXPECT_EQ(parser.GetParserError(), kUndefinedVariable);
    // A formula cannot call itself, because its own name is not yet defined while its body is
    // read.
    EXPECT_FALSE(parser.DefineFunction("Self(n)=Self(n) + 1"));
    EXPECT_EQ(parser.GetParserError(), kUndefinedFunction);
    EXPECT_EQ(parser.ucParse("Bad(1)"), 0);
}

TEST_F(Definitions, NamedFormsFillDefaultsAndPassTexts) {
    Seen seen;
    // f=0 makes the third argument optional. A trailing $ marks a text parameter, and its default
    // may be quoted with single or double quotes.
    ASSERT_TRUE(parser.DefineFunction("Switch(s,t,f=0)", record, &seen));
    ASSERT_TRUE(parser.DefineFunction("Tip(n, Clk$='Strobe', s$=\"In1\")", record, &seen));
    parser.DefineVariable("CRLF$=\r\n");

    EXPECT_EQ(eval("Switch(1, 2)"), 3);
    EXPECT_EQ(seen.args, (std::vector<double>{1, 2, 0}));
    eval("switch(4, 5, 6)");
    EXPECT_EQ(seen.args, (std::vector<double>{4, 5, 6}));

    eval("Tip(7)");
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"", "Strobe", "In1"}));
    // A doubled quote inside a text stands for one quote. A text variable passed by name gives its
    // value.
    eval("Tip(7, \"say \"\"hi\"\"\", crlf)");
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"", "say \"hi\"", "\r\n"}));
    // Inside a quoted default, a closing parenthesis or a comma does not end the parameter list.
    ASSERT_TRUE(parser.DefineFunction("Say(s$='a), b', t$='')", record, &seen));
    eval("Say()");
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"a), b", ""}));

    for (const char* wrong : {"Switch(1)", "Switch(1, 2, 3, 4)"}) {
        EXPECT_EQ(parser.ucParse(wrong), 0);
        EXPECT_EQ(parser.GetParserError(), kInvalidArgCount);
        // The error data is the function's name as written, the first six characters "Switch".
        EXPECT_EQ(parser.GetParserErrorData(), std::string(wrong).substr(0, 6));
    }
    // A number for a text parameter and a text for a numeric one are both refused with
    // kIncorrectArgType.
    for (const char* wrong : {"Tip(1, 2)", "Switch(\"a\", 1)"}) {
        EXPECT_EQ(parser.ucParse(wrong), 0);
        EXPECT_EQ(parser.GetParserError(), kIncorrectArgType) << wrong;
    }
}

TEST_F(Definitions, OpenFormTakesManyArgumentsAndCountFormExactlyItsCount) {
    // An empty list takes any number of arguments, none included. 1 + 2 + ... + 40 = 40 * 41 / 2 =
    // 820.
    ASSERT_TRUE(parser.DefineFunction("Case()", sum));
    std::string call = "Case(1";
    for (int i = 2; i <= 40; ++i) {
        call += "," + std::to_string(i);
    }
    EXPECT_EQ(eval(call + ")"), 820);
    EXPECT_EQ(eval("Case()"), 0);

    // A count in the list fixes the number of arguments, so LED takes exactly one.
    ASSERT_TRUE(parser.DefineFunction("LED(1)", sum));
    EXPECT_EQ(eval("LED(5)"), 5);
    EXPECT_EQ(parser.ucParse("LED()"), 0);
    EXPECT_EQ(parser.GetParserError(), kInvalidArgCount);
}

TEST_F(Definitions, TwoDefinitionsOfANameAreToldApartByArgumentCount) {
    ASSERT_TRUE(parser.DefineFunction("GetFileName(1)", one));
    ASSERT_TRUE(parser.DefineFunction("GetFileName(VarName, I=0, n=0)", two));
    EXPECT_EQ(eval("GetFileName(5)"), 1);
    EXPECT_EQ(eval("GetFileName(5, 1)"), 2);
    EXPECT_EQ(eval("GetFileName(5, 1, 2)"), 2);
    ASSERT_TRUE(parser.DefineFunction("GetFileName(1)", two));  // a definition of the same shape replaces
    EXPECT_EQ(eval("GetFileName(5)"), 2);
}

// Rounds the first argument to the nearest whole number and uses it as a variable handle, then
// stores the second argument's text there.
double letText(const CallArgs& call) {
    call.parser->ucSetVariableValueStr(static_cast<int>(std::lround(call.args[0])), call.text(2));
    return 0;
}

// Pre-parse hook that replaces the variable name in the first parameter with its handle number,
// defining the variable first. An existing variable is defined again with value 0. A nonnegative
// handle is written after a space and a negative one with its minus sign, so the rewritten text
// still reads as a number.
void nameToHandle(UCFastMath& parser, void*) {
    const std::string name = parser.GetParamStr(1);
    const int handle = parser.findVariable(name) != nullptr ? parser.DefineVariable(name + "=0") : parser.DefineVariable(name);
    parser.SetParamStr(1, (handle < 0 ? "" : " ") + std::to_string(handle));
}

TEST_F(Definitions, AHookRewritesAVariableNameIntoItsHandle) {
    ASSERT_TRUE(parser.DefineFunction("LETStr(varname, varval$)", letText));
    // The hook is registered with its name in another case than the function's and still runs for
    // LetStr.
    parser.DefinePreParse("LETstr", nameToHandle);
    const int handle = parser.ucParse("LetStr(Greeting, \"hello\")");
    ASSERT_NE(handle, 0);
    parser.ucEvaluate(handle);
    EXPECT_EQ(parser.GetParserError(), 0);
    EXPECT_EQ(parser.ucEvalStr("greeting$"), "hello");
    EXPECT_EQ(parser.ucIsString("GREETING"), kStringVariable);

    // The hook's own definition failing does not fail a text that reads.
    EXPECT_NE(parser.ucParse("LetStr(Not%AName, \"x\")"), 0);
    EXPECT_EQ(parser.GetParserError(), 0);
}

TEST_F(Definitions, AliasesStandForTheirDefinition) {
    parser.ucAlias("RAN", "RND()");
    for (int i = 0; i < 100; ++i) {
        const double r = eval("Ran");
        EXPECT_TRUE(r >= 0 && r < 1) << r;
    }
    ASSERT_TRUE(parser.DefineFunction("In1()", sum));
    parser.ucAlias("In1", "In1()");
    EXPECT_EQ(eval("in1 + 1"), 1);
    EXPECT_EQ(eval("In1(2, 3)"), 5);
    parser.ucAlias("Twice", "2 * 2");
    EXPECT_EQ(eval("Twice + 1"), 5);
}

TEST_F(Definitions, ACallbackMayEvaluateAnotherHandleAndNestingIsBounded) {
    ASSERT_TRUE(parser.DefineFunction("Ex(1)", evaluateHandle));
    const int inner = parser.ucParse("40 + 2");
    // An expression that evaluates itself: the 65th level ends with 0 and an error, every level above
    // adds its 1.
    const int self = parser.ucParse("Ex(" + std::to_string(inner + 1) + ") + 1");
    // Handles are given in order here, so this parse receives inner + 1 and the expression
    // evaluates itself.
    ASSERT_EQ(self, inner + 1);
    // Ex(inner) evaluates 40 + 2 = 42, which doubles to 84.
    EXPECT_EQ(eval("Ex(" + std::to_string(inner) + ") * 2"), 84);
    // Each level that succeeded adds 1 to the failing level's 0, so the result equals
    // kMaxEvaluationDepth and the error is kMessage.
    EXPECT_EQ(parser.ucEvaluate(self), kMaxEvaluationDepth);
    EXPECT_EQ(parser.GetParserError(), kMessage);
    // The next successful evaluation clears the error.
    EXPECT_EQ(parser.ucEvaluate(inner), 42);
    EXPECT_EQ(parser.GetParserError(), 0);
}

TEST_F(Definitions, VariablesFollowTheHandleSchemeAndIgnoreCase) {
    // Handles start at 0 and count up, so 601 names get 0 through 600.
    for (int i = 0; i <= 600; ++i) {
        EXPECT_EQ(parser.DefineVariable("xigx" + std::to_string(i)), i);
    }
    for (int h = 0; h <= 599; ++h) {
        parser.ucReleaseVariable(h);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Freed handles are reused latest first: A gets 599, B 598, and Z gets 599 - 25 = 574.
        EXPECT_EQ(parser.DefineVariable(std::string(1, letter) + "=0"), 599 - (letter - 'A'));
    }
    const int pi = parser.DefineVariable("Pi=3.14159265358979");
    EXPECT_EQ(eval("PI * 2"), 3.14159265358979 * 2);
    parser.ucSetVariableValueDbl(pi, 2);
    EXPECT_EQ(eval("pi"), 2);

    EXPECT_EQ(eval("a + z"), 0);
    // Handle 574 is Z, as traced above, so a + z becomes 0 + 5.
    parser.ucSetVariableValueDbl(574, 5);
    EXPECT_EQ(eval("a + z"), 5);
    // xigx3's handle was released, so its name is no longer known.
    EXPECT_EQ(parser.ucParse("xigx3"), 0);
    EXPECT_EQ(parser.GetParserError(), kUndefinedVariable);
}

TEST_F(Definitions, TextVariablesAnswerWithOrWithoutDollar) {
    parser.DefineVariable("CRLF$=\r\n");
    parser.DefineVariable("Tab$=\t");
    // The two-argument form with a text value makes a text variable without a $ in its name.
    parser.DefineVariable("Title", "say \"hi\"");  // a value makes a text variable
    EXPECT_EQ(parser.ucEvalStr("crlf"), "\r\n");
    EXPECT_EQ(parser.ucEvalStr("TAB$"), "\t");
    EXPECT_EQ(parser.ucEvalStr("title"), "say \"hi\"");
    EXPECT_EQ(parser.ucIsString("Tab"), kStringVariable);
    EXPECT_EQ(parser.ucIsString(" \"quoted\" "), kQuotedString);
    EXPECT_EQ(parser.ucIsString("1 + 2"), kNumeric);
    EXPECT_EQ(parser.ucEvalStr("\"quoted\""), "quoted");
    EXPECT_EQ(parser.ucEvalStr("1 / 4"), "0.25");
    // A failing evaluation gives an empty text and sets the error.
    EXPECT_EQ(parser.ucEvalStr("1 / 0"), "");
    EXPECT_EQ(parser.GetParserError(), kDivisionByZero);
    // A text variable cannot be used in arithmetic.
    EXPECT_EQ(parser.ucParse("Tab + 1"), 0);
    EXPECT_EQ(parser.GetParserError(), kIncorrectArgType);
}

TEST_F(Definitions, ResetForgetsEveryDefinition) {
    parser.DefineFunction("LIM(n)=min(max(0,n),127)");
    parser.DefineVariable("Pi=3");
    const int handle = parser.ucParse("Lim(Pi)");
    // After the reset, handles from before it evaluate to 0 with kInvalidExpression. Definitions
    // are gone and variable handles start again at 0.
    parser.ResetParser("8000,802,800,1200,800");
    EXPECT_EQ(parser.ucEvaluate(handle), 0);
    EXPECT_EQ(parser.GetParserError(), kInvalidExpression);
    EXPECT_EQ(parser.ucParse("Lim(1)"), 0);
    EXPECT_EQ(parser.DefineVariable("Fresh"), 0);
}

}  // namespace
}  // namespace veltmark::userfunc
