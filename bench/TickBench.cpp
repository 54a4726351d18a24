// Cost of one whole tick on a large patch. At tempo 1000 a tick lasts 2 ms; the tick itself should take a
// small part of that.
#include <benchmark/benchmark.h>

#include <string>

#include "modules/Catalog.h"
#include "modules/math/MathCatalog.h"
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
}
BENCHMARK(BM_ClockTick)->Arg(0)->Arg(128)->Arg(2000);

// A full type of one math kind, 128 instances chained: each reads the one made before it on every input
// (Carry, which has no inputs, reads its borrow entry). Compare per item with the test type's
// 128 above.
template <class Type>
void BM_MathTick(benchmark::State& state, TypeId id) {
    Engine engine;
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    Type& type = dynamic_cast<Type&>(*engine.type(id));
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

void registerMathTicks() {
    MathTypes::forEach([]<class Type>(TypeId id) {
        benchmark::RegisterBenchmark(("BM_MathTick/" + std::string(typeInfo(id).name)).c_str(),
                                     [id](benchmark::State& state) { BM_MathTick<Type>(state, id); });
    });
}
const int kMathTicks = (registerMathTicks(), 0);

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
