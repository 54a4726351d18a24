/*
 * Keeps one panel per engine instance, keyed by type and slot index. It creates, shows and removes
 * panels as notices arrive, and redraws the visible panels on a 33 ms timer. Instance state is
 * read under the engine mutex, and only values copied out are used after the lock is released.
 */
#include "gui/Desktop.h"

#include <QMouseEvent>
#include <mutex>

#include "engine/Engine.h"
#include "engine/ModuleInstance.h"
#include "gui/PanelBase.h"
#include "gui/PanelCatalog.h"

namespace veltmark {

namespace {
constexpr int kDisplayIntervalMs = 33;  // about 30 redraws a second
}

Desktop::Desktop(Engine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    setAutoFillBackground(true);
    connect(&displayTimer_, &QTimer::timeout, this, &Desktop::refreshShown);
    displayTimer_.start(kDisplayIntervalMs);
}

void Desktop::instanceCreated(TypeId type, int index) {
    QPoint place;
    bool shown = false;
    {
        std::lock_guard lock(engine_.mutex);
        ModuleTypeProcs* procs = engine_.type(type);
        ModuleInstance* inst = procs && index < procs->slotCount() ? procs->instance(index) : nullptr;
        if (!inst) return;  // removed again before this notice arrived
        // Instance places are in twips; e.g. Left 1500 puts the panel at x 100.
        place = QPoint(inst->Left / kTwipsPerPixel, inst->Top / kTwipsPerPixel);
        shown = inst->Visible;
    }
    // Removes any panel already under this key, so a repeated creation notice replaces the panel
    // instead of leaving two.
    instanceRemoved(type, index);
    PanelBase* p = makePanel(*this, type, index);
    panels_.insert(key(type, index), p);
    p->move(place);
    p->refresh();
    p->setVisible(shown);
}

void Desktop::instanceRemoved(TypeId type, int index) {
    // The panel leaves the hash before it is hidden, so panel() and refreshShown no longer find it
    // while its deletion waits for the event loop.
    if (PanelBase* p = panels_.take(key(type, index))) {
        p->hide();
        p->deleteLater();
    }
}

void Desktop::instanceVisibilityChanged(TypeId type, int index) {
    PanelBase* p = panel(type, index);
    if (!p) return;
    bool shown = false;
    {
        std::lock_guard lock(engine_.mutex);
        ModuleTypeProcs* procs = engine_.type(type);
        ModuleInstance* inst = procs && index < procs->slotCount() ? procs->instance(index) : nullptr;
        shown = inst && inst->Visible;
    }
    p->setVisible(shown);
}

void Desktop::instanceChanged(TypeId type, int index) {
    if (PanelBase* p = panel(type, index)) p->refresh();
}

void Desktop::refreshShown() {
    for (PanelBase* p : std::as_const(panels_))
        if (p->isVisible()) p->refresh();
}

void Desktop::mousePressEvent(QMouseEvent* event) {
    // Widget pixels are scaled to twips; e.g. a click at (10, 4) is reported as (150, 60).
    const QPoint twips = event->position().toPoint() * kTwipsPerPixel;
    emit desktopPressed(event->button(), event->modifiers(), twips, event->globalPosition().toPoint());
}

}  // namespace veltmark
