// Cost of the matrices: one pass over a full type of 16x8 matrices whose inputs move, and one automaton
// generation in each of them (16,384 cells in all, the cells of a 128 x 128 automaton). At tempo 1000 a
// tick lasts 2.5 ms; a pass should take well under 50 us and a generation in every matrix under 0.5 ms.
#include <benchmark/benchmark.h>

#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "modules/matrix/MatrixCatalog.h"

namespace veltmark {
namespace {

using Wide = MatrixInstance<16, 8>;

// 128 16x8 matrices with patterned cells, every input on the key character, which each iteration moves.
struct FullType {
    Engine engine;
    Matrix<16, 8>& type;

    FullType() : type(install(engine)) {
        for (int i = 0; i < kMaxInstances; ++i) type.Create();
        const auto key = static_cast<std::int16_t>(engine.modLists.findSorted("~ KeyChar"));
        for (int i = 0; i < kMaxInstances; ++i) {
            Wide& m = *type.at(i);
            for (int k = 0; k < 4; ++k) m.connectInput(k, key);
            for (int c = 0; c < Wide::kCells; ++c) m.cells()[c] = static_cast<std::uint8_t>((c * 37 + i * 11) % 128);
        }
    }
    static Matrix<16, 8>& install(Engine& engine) {
        installModuleTypes(engine);
        engine.timers.SnapshotCount = 1;
        return dynamic_cast<Matrix<16, 8>&>(*engine.type(TypeId::Matrix16x8));
    }
};

void BM_MatrixPass(benchmark::State& state) {
    FullType full;
    std::uint8_t key = 0;
    for (auto _ : state) {
        full.engine.modLists.ValueBus[Source::KeyChar] = key;
        key = static_cast<std::uint8_t>((key + 1) & 127);
        full.type.Update(0);
        benchmark::DoNotOptimize(full.engine.modLists.ValueBus.data());
    }
    state.SetItemsProcessed(state.iterations() * kMaxInstances);
}
BENCHMARK(BM_MatrixPass)->Unit(benchmark::kMicrosecond);

void BM_MatrixGenerations(benchmark::State& state, bool ca) {
    FullType full;
    for (int i = 0; i < kMaxInstances; ++i) {
        Wide& m = *full.type.at(i);
        m.setBoxes({.kick = true});  // a frozen pattern restarts, so the work stays the same
        if (ca) {
            m.nextType();
            m.nextType();
            m.setRule(90);
        }
    }
    for (auto _ : state) {
        for (int i = 0; i < kMaxInstances; ++i) full.type.at(i)->runGeneration();
        benchmark::DoNotOptimize(full.engine.modLists.ValueBus.data());
    }
    state.SetItemsProcessed(state.iterations() * kMaxInstances * Wide::kCells);
}
BENCHMARK_CAPTURE(BM_MatrixGenerations, Life, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MatrixGenerations, CA1D, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltmark
