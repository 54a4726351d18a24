// One priority pass over a full UFV type: 128 panels each evaluating the default slot on its inputs and
// writing its output. The pass should take well under 10 us, a small part of a 2 ms tick.
#include <benchmark/benchmark.h>

#include "support/UFVPatch.h"

namespace veltmark {
namespace {

void BM_UFVPass(benchmark::State& state) {
    Engine engine;
    test::buildUFVPatch(engine);
    ModLists& lists = engine.modLists;
    std::uint8_t key = 0;
    for (auto _ : state) {
        lists.ValueBus[Source::KeyChar] = key;
        key = static_cast<std::uint8_t>((key + 1) & 31);  // outputs change and are written
        lists.PhaseUpdate(0);
        benchmark::DoNotOptimize(lists.ValueBus.data());
    }
    state.SetLabel("128 UFV evaluations");
}
BENCHMARK(BM_UFVPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltmark
