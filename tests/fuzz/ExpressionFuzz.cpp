// Feeds arbitrary lines to the expression parser set up as the function library sets it up: a line
// starting with "!" defines a formula, one starting with "$" a variable, any other is parsed, evaluated
// and read as a text. Nothing may crash or read out of bounds, and every error is one of the known codes.
#include <cmath>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "userfunc/parser/ParserErrors.h"
#include "userfunc/parser/UCFastMath.h"

namespace {

using namespace veltmark::userfunc;

double sum(const CallArgs& call) {
    double total = 0;
    for (const double value : call.args) {
        total += value;
    }
    for (int n = 1; n <= static_cast<int>(call.args.size()) + 1; ++n) {
        total += static_cast<double>(call.text(n).size());
    }
    return total;
}

// Nested evaluations left for this input: "Ex(1)+Ex(1)" in handle 1 stays within the depth bound but
// doubles its work at every level, which would stall the run rather than show a fault.
int evaluationsLeft = 0;

// Evaluates the handle of its argument, which may be the expression itself.
double evaluateHandle(const CallArgs& call) {
    const double handle = call.args[0];
    if (evaluationsLeft <= 0 || !(std::fabs(handle) < 1e6)) {
        return 0.0;
    }
    --evaluationsLeft;
    return call.parser->ucEvaluate(static_cast<int>(handle));
}

void nameToHandle(UCFastMath& parser, void*) {
    const int handle = parser.DefineVariable(parser.GetParamStr(1));
    parser.SetParamStr(1, std::to_string(handle));
    parser.SetParamStr(7, "ignored");
}

void setUp(UCFastMath& parser) {
    parser.ResetParser("8000,802,800,1200,800");
    parser.ucAlias("RAN", "RND()");
    parser.DefineFunction("LETStr(varname, varval$, s1$='')", sum);
    parser.DefinePreParse("LETStr", nameToHandle);
    parser.DefineVariable("Pi=3.14159265358979");
    parser.DefineVariable("CRLF$=\r\n");
    parser.DefineFunction("LIM(n)=min(max(0,n),127)");
    parser.DefineFunction("Frac(x)=abs(abs(x)-int(abs(x)))");
    parser.DefineFunction("LED(1)", sum);
    parser.DefineFunction("Switch(s,t,f=0)", sum);
    parser.DefineFunction("Case()", sum);
    parser.DefineFunction("Ex(1)", evaluateHandle);
    parser.DefineFunction("In1()", sum);
    parser.ucAlias("In1", "In1()");
}

void check(const UCFastMath& parser) {
    const int error = parser.GetParserError();
    veltmark::fuzz::require(error >= 0 && error <= kLastParserError);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static UCFastMath parser;
    setUp(parser);
    evaluationsLeft = 1000;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!input.empty()) {
        parser.ucSetTrigMode(static_cast<unsigned char>(input.front()) % 4);
    }
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (!line.empty() && line.front() == '!') {
            parser.DefineFunction(line.substr(1));
        } else if (!line.empty() && line.front() == '$') {
            parser.DefineVariable(line.substr(1));
        } else {
            const int handle = parser.ucParse(line);
            check(parser);
            veltmark::fuzz::require((handle == 0) == (parser.GetParserError() != 0));
            parser.ucEvaluate(handle);
            check(parser);
            parser.ucIsString(line);
            parser.ucEvalStr(line);
        }
        check(parser);
        parser.GetParserErrorText();
    }
    return 0;
}
