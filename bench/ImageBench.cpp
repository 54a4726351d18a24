// Cost of the Image module's work: each whole-picture operation, which runs on the window thread under the
// engine lock; one update of an Image on the tick; and a Mandelbrot drawing of the dialog.
#include <benchmark/benchmark.h>

#include "modules/Catalog.h"
#include "modules/fractals/FractalDrawing.h"
#include "modules/fractals/FractalsCatalog.h"

namespace veltmark {
namespace {

// An Image holding a picture of many colours.
ImagexInstance& makeImage(Engine& engine) {
    installModuleTypes(engine);
    engine.timers.SnapshotCount = 1;
    auto& type = dynamic_cast<Imagex&>(*engine.type(TypeId::Imagex));
    type.Create();
    ImagexInstance& m = *type.at(0);
    ImageClipboard& clipboard = engine.state<ImageClipboard>();
    for (int i = 0; i < ImagexInstance::kPixels; ++i) clipboard.Pixels[i] = static_cast<std::int16_t>((i * 37) & 0x7FFF);
    clipboard.Full = true;
    m.getPicture();
    return m;
}

enum Operation { kColourMode, kRandomColours, kTurn, kMirror, kShift, kFixAndPost, kGet };
constexpr const char* kOperationNames[] = {"colour mode", "random colours", "quarter turn", "mirror", "shift",
                                           "fix and post", "Get"};

void BM_ImageOperation(benchmark::State& state) {
    Engine engine;
    ImagexInstance& m = makeImage(engine);
    const auto op = static_cast<Operation>(state.range(0));
    for (auto _ : state) {
        switch (op) {
        case kColourMode: m.cycleColours(); break;
        case kRandomColours: m.randomColours(); break;
        case kTurn: m.pictureClicked(64, 64, true); break;
        case kMirror: m.pictureClicked(10, 64, true); break;
        case kShift: m.pictureClicked(10, 10, false); break;
        case kFixAndPost: m.pictureClicked(64, 64, false); break;
        case kGet: m.getPicture(); break;
        }
        benchmark::DoNotOptimize(m.rec().Pixels.data());
    }
    state.SetLabel(kOperationNames[op]);
}
BENCHMARK(BM_ImageOperation)->DenseRange(kColourMode, kGet)->Unit(benchmark::kMicrosecond);

// One update that reads a new pixel: X moves on every call.
void BM_ImageUpdate(benchmark::State& state) {
    Engine engine;
    ImagexInstance& m = makeImage(engine);
    // X reads an Image Out's bus byte, which the benchmark writes as the tick would.
    auto& taps = dynamic_cast<ImgOut&>(*engine.type(TypeId::ImgOut));
    taps.Create();
    m.connectInput(ImagexInstance::kX, static_cast<std::int16_t>(engine.modLists.findSorted("ImgOut-1")));
    std::uint8_t& xValue = engine.modLists.ValueBus[taps.at(0)->busAddress()];
    int x = 0;
    for (auto _ : state) {
        xValue = static_cast<std::uint8_t>(++x & 127);
        m.UpdateModule();
        benchmark::DoNotOptimize(m.output());
    }
}
BENCHMARK(BM_ImageUpdate);

// The dialog's New with the Mandelbrot set: 128 x 128 pixels of up to 128 steps each.
void BM_MandelbrotDrawing(benchmark::State& state) {
    FractalDrawing d;
    for (auto _ : state) {
        d.newFractal(0, 0);
        benchmark::DoNotOptimize(d.Box.Pixels.data());
    }
}
BENCHMARK(BM_MandelbrotDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltmark
