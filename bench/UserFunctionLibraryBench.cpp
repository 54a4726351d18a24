// One tick's worth of user-function evaluations: 128 panels each running a slot that reads inputs, keeps
// a value register, lights lamps and requests its output, as the library serves them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {
namespace {

void BM_LibraryEvaluationsPerTick(benchmark::State& state) {
    Engine engine;
    UserFunctions& library = engine.state<UserFunctions>();
    library.RegisterFormulaLibrary();
    library.SlotExpr[1] = library.parser.ucParse(
        "fnEval(V0.(V0 + In1 And 127), LED(2 ^ (V0 \\ 4)), OUT(Lim(V0 + In2 * In3 / 127 - In4)))");
    library.context.CurInputs = {100, 37, 12, 90};
    for (auto _ : state) {
        for (int panel = 0; panel < kUFInstances; ++panel) {
            const auto type = static_cast<UFType>(panel % kUFTypes);
            benchmark::DoNotOptimize(library.evaluateFor(type, panel, 1));
            library.Results[static_cast<std::size_t>(library.context.key())].Flags = 0;
        }
    }
    state.SetLabel("128 evaluations");
}
BENCHMARK(BM_LibraryEvaluationsPerTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltmark::userfunc
