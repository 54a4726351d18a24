/*
 * Turns each engine notice into a queued call on this object. The desktop update or the matching
 * Later signal then runs in this object's event loop, after the engine call has returned.
 * Arguments are captured by value. String views are copied into QStrings before queuing, since a
 * view does not own the text it points to.
 */
#include "gui/EngineBridge.h"

#include <QApplication>
#include <QMetaObject>
#include <mutex>

#include "engine/Engine.h"
#include "gui/Desktop.h"

namespace veltmark {

EngineBridge::EngineBridge(Desktop& desktop, QObject* parent) : QObject(parent), desktop_(desktop) {}

template <class F>
void EngineBridge::later(F&& f) {
    // QueuedConnection defers the functor to the event loop even when the caller is already on
    // that thread, so window code never runs nested inside an engine call.
    QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
}

void EngineBridge::instanceCreated(TypeId type, int index) {
    later([this, type, index] { desktop_.instanceCreated(type, index); });
}

void EngineBridge::instanceRemoved(TypeId type, int index) {
    later([this, type, index] { desktop_.instanceRemoved(type, index); });
}

void EngineBridge::instanceVisibilityChanged(TypeId type, int index) {
    later([this, type, index] { desktop_.instanceVisibilityChanged(type, index); });
}

void EngineBridge::instanceChanged(TypeId type, int index) {
    later([this, type, index] { desktop_.instanceChanged(type, index); });
}

void EngineBridge::sourceListChanged() {
    later([this] { emit sourceListChangedLater(); });
}

void EngineBridge::saveStateChanged(int state) {
    later([this, state] { emit saveStateChangedLater(state); });
}

void EngineBridge::moduleMapChanged() {
    later([this] { emit moduleMapChangedLater(); });
}

void EngineBridge::patchCleared() {
    later([this] {
        // The desktop announces first, so windows that edit patch state close before receivers of
        // patchClearedLater run.
        desktop_.announcePatchCleared();
        emit patchClearedLater();
    });
}

void EngineBridge::showMessage(std::string_view text) {
    later([this, message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))] {
        emit messageLater(message);
    });
}

void EngineBridge::lampChanged(Lamp lamp, bool on) {
    later([this, lamp, on] { emit lampChangedLater(lamp, on); });
}

void EngineBridge::cpuUsageChanged(int percent) {
    later([this, percent] { emit cpuUsageChangedLater(percent); });
}

void EngineBridge::snapshotRecalled() {
    later([this] { emit snapshotRecalledLater(); });
}

void EngineBridge::midiDeviceError(std::string_view title, std::string_view description) {
    later([this, t = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
           d = QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size()))] {
        emit midiDeviceErrorLater(t, d);
    });
}

void EngineBridge::showMidiOptions() {
    later([this] { emit showMidiOptionsLater(); });
}

void EngineBridge::tempoChanged(int tempo) {
    later([this, tempo] { emit tempoChangedLater(tempo); });
}

// Work kept out of the tick is slow work (a send that pauses the clock): the wait cursor shows meanwhile.
void EngineBridge::afterTick(AfterTick request) {
    // A request without a run function queues nothing.
    if (!request.run) return;
    later([this, request] {
        // The engine lock is taken here because the queued work runs outside the engine's own
        // call. The cursor is restored only after the lock's scope has ended.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        {
            Engine& engine = desktop_.engine();
            std::lock_guard lock(engine.mutex);
            request.run(engine, request.payload);
        }
        QApplication::restoreOverrideCursor();
    });
}

// Older patches name their chain files with "\" between folders.
void EngineBridge::chainRequested(std::string_view file) {
    QString path = QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
    // Converted before queuing; e.g. "songs\part.chn" is emitted as "songs/part.chn".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    later([this, path] { emit chainRequestedLater(path); });
}

}  // namespace veltmark
