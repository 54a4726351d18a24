// Cost of one whole tick on a large patch. At tempo 1000 a tick lasts 2 ms; the tick itself should take a
// small part of that.
#include <benchmark/benchmark.h>

#include "modules/Catalog.h"
#include "support/LargePatch.h"

namespace veltmark {
namespace {

void BM_ClockTick(benchmark::State& state) {
    Engine engine;
    test::buildLargePatch(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine.modLists.ClockTick();
        benchmark::DoNotOptimize(engine.modLists.ValueBus.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Seconds of CPU time per module update (10n: 10 ns); every instance is updated once per tick.
    if (state.range(0) > 0)
        state.counters["per_update"] = benchmark::Counter(
            static_cast<double>(state.range(0)),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClockTick)->Arg(0)->Arg(2000);

// A tick with every module type installed and no instance: what an empty patch costs the clock thread.
void BM_EmptyTickAllTypes(benchmark::State& state) {
    Engine engine;
    installModuleTypes(engine);
    for (auto _ : state) {
        engine.modLists.ClockTick();
        benchmark::DoNotOptimize(engine.modLists.ValueBus.data());
    }
}
BENCHMARK(BM_EmptyTickAllTypes);

// Creating one instance in a large patch rebuilds the list and relinks every stored connection.
void BM_CreateInLargePatch(benchmark::State& state) {
    Engine engine;
    test::buildLargePatch(engine, 1000);
    engine.timers.SnapshotCount = static_cast<std::int16_t>(state.range(0));
    auto& extra = test::install<test::LevelType>(engine, TypeId::Value);
    for (auto _ : state) {
        extra.Create();
        extra.Unload(0);
    }
}
BENCHMARK(BM_CreateInLargePatch)->Arg(1)->Arg(128);

}  // namespace
}  // namespace veltmark
