// Cost of the Fractal module's work: one point of each figure, one free-run batch with its frame writes,
// and painting the frame on the window thread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <mutex>

#include "gui/Desktop.h"
#include "gui/PanelCatalog.h"
#include "modules/Catalog.h"
#include "modules/fractals/FractalsCatalog.h"
#include "modules/fractals/frmFractal.h"

namespace veltmark {
namespace {

// The one application of the program; another benchmark may have made it already.
void ensureOffscreenApp() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "veltmark_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// A Fractal on the figure `figure`, its tables built as at start-up.
FractalInstance& makeFractal(Engine& engine, int figure) {
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    engine.ranFunTable.InitFunctionTables();
    auto& type = dynamic_cast<Fractal&>(*engine.type(TypeId::Fractal));
    type.Create();
    FractalInstance& f = *type.at(0);
    f.chooseFigure(figure);
    f.setTurbo(true);
    return f;
}

// One point of a figure, through the instance's update: Turbo steps on every update.
void BM_FractalStep(benchmark::State& state) {
    Engine engine;
    FractalInstance& f = makeFractal(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.UpdateModule();
        benchmark::DoNotOptimize(f.Frame.Pixels.data());
    }
    state.SetLabel(FractalInstance::kFigureNames[state.range(0)]);
}
BENCHMARK(BM_FractalStep)->DenseRange(0, FractalInstance::kFigures - 1);

// One update while the left button is held: a batch of 128 points of the Recursive walk, drawn.
void BM_FreeRunBatch(benchmark::State& state) {
    Engine engine;
    FractalInstance& f = makeFractal(engine, 9);
    f.leftPressed();
    for (auto _ : state) {
        f.UpdateModule();
        benchmark::DoNotOptimize(f.Frame.Pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_FreeRunBatch);

// The panel reads a changed frame and paints it, as the display timer has it do.
void BM_PaintFrame(benchmark::State& state) {
    ensureOffscreenApp();
    Engine engine;
    FractalInstance& f = makeFractal(engine, 0);
    Desktop desktop(engine);
    desktop.resize(400, 400);
    desktop.show();
    auto* panel = dynamic_cast<frmFractal*>(makePanel(desktop, TypeId::Fractal, 0));
    panel->show();
    for (auto _ : state) {
        {
            std::lock_guard lock(engine.mutex);
            f.UpdateModule();
        }
        panel->refresh();
        panel->frame()->repaint();
    }
}
BENCHMARK(BM_PaintFrame);

}  // namespace
}  // namespace veltmark
