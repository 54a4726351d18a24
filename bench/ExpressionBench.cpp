// Cost of one evaluation of a slot-like formula: with the inputs as variables, and wrapped in out(...)
// with In1 .. In4 as callbacks, as a user-function panel evaluates its slot.
// bench/muparser/ holds the same formulas for the comparison library, built only when it is installed.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "userfunc/parser/UCFastMath.h"

namespace veltmark::userfunc {
namespace {

constexpr std::array<const char*, 5> kFormulas{
    "in1+in2+in3+in4",
    "min(max(0,in1*in2/127+in3),127)",
    "iif(in1>64,in2,in3)+in4/2",
    "sin(in1*Pi/64)*63+64",
    "abs(in1-in2)/2+sqr(in3*in4)",
};

constexpr std::array<double, 4> kInputs{100, 37, 12, 90};

double input(const CallArgs& call) { return *static_cast<const double*>(call.user); }
double out(const CallArgs& call) { return call.args[0]; }

void BM_ExpressionWithVariables(benchmark::State& state) {
    UCFastMath parser;
    parser.DefineVariable("Pi=3.14159265358979");
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        parser.ucSetVariableValueDbl(parser.DefineVariable("In" + std::to_string(i + 1)), kInputs[i]);
    }
    const int handle = parser.ucParse(kFormulas[static_cast<std::size_t>(state.range(0))]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.ucEvaluate(handle));
    }
    state.SetLabel(kFormulas[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_ExpressionWithVariables)->DenseRange(0, 4);

void BM_ExpressionInOutWithInputCallbacks(benchmark::State& state) {
    UCFastMath parser;
    parser.DefineVariable("Pi=3.14159265358979");
    parser.DefineFunction("OUT(1)", out);
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        const std::string name = "In" + std::to_string(i + 1);
        parser.DefineFunction(name + "()", input, const_cast<double*>(&kInputs[i]));
        parser.ucAlias(name, name + "()");
    }
    const std::string text = std::string("out(") + kFormulas[static_cast<std::size_t>(state.range(0))] + ")";
    const int handle = parser.ucParse(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.ucEvaluate(handle));
    }
    state.SetLabel(text);
}
BENCHMARK(BM_ExpressionInOutWithInputCallbacks)->DenseRange(0, 4);

}  // namespace
}  // namespace veltmark::userfunc
