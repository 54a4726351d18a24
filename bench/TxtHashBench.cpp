// Numbering a text set of 100,000 lines by content, ranked by frequency, as TxtHash does for a large text
// file: words of a small vocabulary with a long tail of lines met once.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {
namespace {

void BM_TxtHash100kLines(benchmark::State& state) {
    Engine engine;
    UserFunctions& library = engine.state<UserFunctions>();
    library.RegisterFormulaLibrary();
    std::vector<std::string>& lines = library.texts.Sets[0].Lines;
    for (int i = 0; i < 100000; ++i)
        lines.push_back(i % 4 == 0 ? "line number " + std::to_string(i) : "word " + std::to_string(i % 500));
    const int ordering = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(library.texts.hash(0, 16, ordering));
    state.SetLabel(ordering < 0 ? "first appearance" : ordering == 0 ? "ordering 0" : "by frequency");
}
BENCHMARK(BM_TxtHash100kLines)->Arg(-1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltmark::userfunc
