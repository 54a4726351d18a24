// The formulas of ExpressionBench.cpp in the comparison library's own syntax (?: for iif, sqrt for sqr,
// _pi for Pi, callbacks called with brackets), so that both figures come from the same machine.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <array>
#include <string>

namespace {

constexpr std::array<const char*, 5> kFormulas{
    "in1+in2+in3+in4",
    "min(max(0,in1*in2/127+in3),127)",
    "(in1>64?in2:in3)+in4/2",
    "sin(in1*_pi/64)*63+64",
    "abs(in1-in2)/2+sqrt(in3*in4)",
};

std::array<double, 4> inputs{100, 37, 12, 90};

double in1() { return inputs[0]; }
double in2() { return inputs[1]; }
double in3() { return inputs[2]; }
double in4() { return inputs[3]; }
double out(double x) { return x; }

void BM_MuparserWithVariables(benchmark::State& state) {
    mu::Parser parser;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        parser.DefineVar("in" + std::to_string(i + 1), &inputs[i]);
    }
    parser.SetExpr(kFormulas[static_cast<std::size_t>(state.range(0))]);
    parser.Eval();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(kFormulas[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_MuparserWithVariables)->DenseRange(0, 4);

void BM_MuparserInOutWithInputCallbacks(benchmark::State& state) {
    mu::Parser parser;
    // Not optimizable: the inputs change between evaluations.
    parser.DefineFun("in1", in1, false);
    parser.DefineFun("in2", in2, false);
    parser.DefineFun("in3", in3, false);
    parser.DefineFun("in4", in4, false);
    parser.DefineFun("out", out, false);
    std::string text = std::string("out(") + kFormulas[static_cast<std::size_t>(state.range(0))] + ")";
    for (const char* name : {"in1", "in2", "in3", "in4"}) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 5)) {
            text.insert(at + 3, "()");
        }
    }
    parser.SetExpr(text);
    parser.Eval();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(text);
}
BENCHMARK(BM_MuparserInOutWithInputCallbacks)->DenseRange(0, 4);

}  // namespace
