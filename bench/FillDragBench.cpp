// One drag across all 128 sliders of the fill editor, as a user paints a sequence with the right button:
// each step edits a value, hands it back to the playing Step16 and redraws its slider on screen. A drag
// that keeps up with the mouse needs each step well under a millisecond.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <mutex>

#include "OffscreenApp.h"
#include "engine/Engine.h"
#include "gui/fill/FillDialog.h"
#include "modules/Catalog.h"
#include "modules/steps/Step.h"

namespace veltmark {
namespace {

void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void BM_FillDragAcross128Sliders(benchmark::State& state) {
    offscreenApp();
    Engine engine;
    installModuleTypes(engine);
    auto& steps = dynamic_cast<Step<16>&>(*engine.type(TypeId::Step16));
    steps.Create();
    steps.at(0)->openFill();
    engine.state<UpdateSeq>().FillFullView = true;
    FillDialog dialog(engine, nullptr, QStringLiteral("Fill: Step16-1"));
    dialog.show();
    QApplication::processEvents();
    QWidget* sliders = dialog.findChild<QWidget*>(QStringLiteral("iSliders"));
    const double width = sliders->width() / 128.0;
    int sweep = 0;
    for (auto _ : state) {
        ++sweep;
        send(sliders, QEvent::MouseButtonPress, QPointF(width / 2, 80), Qt::RightButton, Qt::RightButton);
        for (int i = 0; i < 128; ++i) {
            const double y = (i * 7 + sweep * 13) % sliders->height();
            send(sliders, QEvent::MouseMove, QPointF(i * width + width / 2, y), Qt::NoButton, Qt::RightButton);
            QApplication::processEvents();  // the slider's repaint
        }
        send(sliders, QEvent::MouseButtonRelease, QPointF(127 * width, 80), Qt::RightButton, Qt::NoButton);
    }
    dialog.accept();
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_FillDragAcross128Sliders)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltmark
