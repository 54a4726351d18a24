// Cost of one whole tick on a large patch. At tempo 1000 a tick lasts 2 ms; the tick itself should take a
// small part of that.
#include <benchmark/benchmark.h>

#include <string>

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
BENCHMARK(BM_ClockTick)->Arg(0)->Arg(128)->Arg(2000);

// A full type of one math kind, 128 instances chained: each reads the one made before it on every input
// (Carry, which has no inputs, reads its borrow entry). Compare per item with the test type's
// 128 above.
void BM_MathTick(benchmark::State& state, TypeId id) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    ModuleTypeProcs& type = *engine.type(id);
    ModLists& lists = engine.modLists;
    std::string previous = "~  90";
    for (int i = 0; i < kMaxInstances; ++i) {
        type.Create();
        ModuleInstance& inst = *type.instance(i);
        for (std::size_t k = 0; k < inst.inputLinks().size(); ++k)
            inst.connectInput(static_cast<int>(k), static_cast<std::int16_t>(lists.findSorted(previous)));
        previous = type.head(i).Name;
    }
    for (auto _ : state) {
        lists.ClockTick();
        benchmark::DoNotOptimize(lists.ValueBus.data());
    }
    state.SetItemsProcessed(state.iterations() * kMaxInstances);
}

BENCHMARK_CAPTURE(BM_MathTick, Unity, TypeId::Unity);
BENCHMARK_CAPTURE(BM_MathTick, Mult, TypeId::Mult);
BENCHMARK_CAPTURE(BM_MathTick, Div, TypeId::Div);
BENCHMARK_CAPTURE(BM_MathTick, Modu, TypeId::Modu);
BENCHMARK_CAPTURE(BM_MathTick, MulDiv, TypeId::MulDiv);
BENCHMARK_CAPTURE(BM_MathTick, MulAdd, TypeId::MulAdd);
BENCHMARK_CAPTURE(BM_MathTick, Add2, TypeId::Add2);
BENCHMARK_CAPTURE(BM_MathTick, Add, TypeId::Add);
BENCHMARK_CAPTURE(BM_MathTick, AddDiv, TypeId::AddDiv);
BENCHMARK_CAPTURE(BM_MathTick, Minus, TypeId::Minus);
BENCHMARK_CAPTURE(BM_MathTick, Carry, TypeId::Carry);
BENCHMARK_CAPTURE(BM_MathTick, Percent, TypeId::Percent);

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
