// Cost of the LED matrix: a Life generation on every page a patch can own, as a tick's evaluations would
// run it, and a full repaint of a 32 x 32 matrix panel on the window thread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "OffscreenApp.h"
#include "engine/Engine.h"
#include "gui/widgets/LampGrid.h"
#include "userfunc/library/LedMatrix.h"

namespace veltmark {
namespace {

// Life(32, 32) on pages 1..127, each holding a soup of cells.
void BM_LifeOnEveryPage(benchmark::State& state) {
    Engine engine;
    auto& uf = engine.state<userfunc::UserFunctions>();
    std::uint32_t seed = 12345;
    for (std::uint32_t& row : uf.LedMatrix) {
        seed = seed * 1664525u + 1013904223u;
        row = seed;
    }
    for (auto _ : state) {
        for (int page = 1; page < userfunc::kCompactIds; ++page) userfunc::lifeGeneration(uf, page, 32, 32);
        benchmark::DoNotOptimize(uf.LedMatrix.data());
    }
}
BENCHMARK(BM_LifeOnEveryPage)->Unit(benchmark::kMicrosecond);

// Every lamp of a 32 x 32 grid with its numbers drawn once, half of them lit.
void BM_MatrixPanelRepaint(benchmark::State& state) {
    offscreenApp();
    LampGrid grid(nullptr);
    std::vector<LampGrid::Lamp> lamps;
    std::vector<LampGrid::Number> numbers;
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) lamps.push_back({QRect(12 * c + 13, 10 * r + 31, 11, 9), false});
    for (int i = 0; i < 32; ++i) {
        numbers.push_back({QRect(12 * i + 13, 22, 10, 9), i});
        numbers.push_back({QRect(1, 10 * i + 31, 10, 9), i, Qt::AlignRight | Qt::AlignVCenter});
    }
    grid.setLamps(std::move(lamps), std::move(numbers));
    for (int i = 0; i < 1024; i += 2) grid.setLit(i, true);
    grid.resize(400, 360);
    QImage target(400, 360, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_MatrixPanelRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltmark
