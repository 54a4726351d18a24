// One right-button stroke across all 128 columns of a Slide128's panel, as a user paints a sequence: each
// move edits a value of the playing instance and repaints its column. A stroke that keeps up with the
// mouse needs each move well under a millisecond.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <mutex>

#include "OffscreenApp.h"
#include "engine/Engine.h"
#include "gui/Desktop.h"
#include "modules/Catalog.h"
#include "modules/sliders/frmSlide.h"

namespace veltmark {
namespace {

void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void BM_SlideStrokeAcross128Columns(benchmark::State& state) {
    offscreenApp();
    Engine engine;
    installModuleTypes(engine);
    {
        std::lock_guard lock(engine.mutex);
        engine.type(TypeId::Slide128)->Create();
    }
    Desktop desktop(engine);
    desktop.resize(800, 200);
    desktop.show();
    auto* panel = new frmSlide<128>(desktop, TypeId::Slide128, 0);
    panel->show();
    QApplication::processEvents();
    SlideColumns* columns = panel->columns();
    int sweep = 0;
    for (auto _ : state) {
        ++sweep;
        send(columns, QEvent::MouseButtonPress, QPointF(2, 40), Qt::RightButton, Qt::RightButton);
        for (int i = 0; i < 128; ++i) {
            const double y = 12 + (i * 7 + sweep * 13) % 66;
            send(columns, QEvent::MouseMove, QPointF(i * 5 + 2, y), Qt::NoButton, Qt::RightButton);
            QApplication::processEvents();  // the column's repaint
        }
        send(columns, QEvent::MouseButtonRelease, QPointF(637, 40), Qt::RightButton, Qt::NoButton);
    }
    delete panel;
    state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_SlideStrokeAcross128Columns)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltmark
