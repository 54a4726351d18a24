// Cost of the picture functions' whole-picture effects on a 320 x 240 frame, each evaluated as a slot would
// (inside a tick, under the engine lock), and of a frame window's repaint on the window thread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <mutex>
#include <string>

#include "engine/Engine.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/pictures/fPix.h"

namespace veltmark {
namespace {

// Each entry is wrapped in fnEval(...) before parsing; the benchmark argument indexes this array.
constexpr const char* kEffects[] = {
    "PixEmboss()", "PixMosaic()",    "PixOilify()",   "PixPosterize()", "PixSolarize()", "PixSharpen()",
    "PixSoften()", "PixFilter()",    "PixGamma()",    "PixIntensity()", "PixContrast()", "PixClobber()",
    "PixRotate()", "PixShear()",     "PixFlip(3)",    "PixCombine(1, 806)",
};

// Red rises with x and green with y, so x = 319 gives 255. Blue alternates between 200 and 30 in
// 20-pixel squares.
void drawFixture(QImage& p) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.setPixel(x, y, qRgb(x * 255 / 319, y * 255 / 239, (x / 20 + y / 20) % 2 ? 200 : 30));
}

void BM_PixEffect(benchmark::State& state) {
    Engine engine;
    auto& uf = engine.state<userfunc::UserFunctions>();
    uf.RegisterFormulaLibrary();
    auto& frames = engine.state<userfunc::PixFrames>();
    const char* effect = kEffects[state.range(0)];
    const int program = uf.parser.ucParse(std::string("fnEval(") + effect + ")");
    for (auto _ : state) {
        // The fixture is redrawn with timing paused, so each effect starts from the same picture
        // and not from its own last output.
        state.PauseTiming();
        drawFixture(frames.picture(frames.current()));
        state.ResumeTiming();
        // The lock is taken inside the timed part, as in a tick, so its cost is counted.
        std::lock_guard lock(engine.mutex);
        benchmark::DoNotOptimize(uf.parser.ucEvaluate(program));
    }
    state.SetLabel(effect);
}
BENCHMARK(BM_PixEffect)->DenseRange(0, std::size(kEffects) - 1)->Unit(benchmark::kMicrosecond);

void BM_PixFrameRepaint(benchmark::State& state) {
    // Sets the offscreen platform only when none was chosen, and reuses any application another
    // benchmark made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    (void)app;
    Engine engine;
    userfunc::fPixWindows windows(engine);
    auto& uf = engine.state<userfunc::UserFunctions>();
    auto& frames = engine.state<userfunc::PixFrames>();
    {
        // The library, the PixOn evaluation and the fixture are set up under the lock; sync and
        // the lookup by the current frame's id follow outside it.
        std::lock_guard lock(engine.mutex);
        uf.RegisterFormulaLibrary();
        uf.parser.ucEvaluate(uf.parser.ucParse("fnEval(PixOn)"));
        drawFixture(frames.picture(frames.current()));
    }
    windows.sync();
    userfunc::fPix* window = windows.window(frames.current().id);
    QImage target(window->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        // Only the repaint into an image of the window's size is timed.
        window->render(&target);
    }
}
BENCHMARK(BM_PixFrameRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltmark
