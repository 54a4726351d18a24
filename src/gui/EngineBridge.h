#pragma once
#include <QObject>
#include <QString>

#include "engine/EngineObserver.h"

namespace veltmark {

class Desktop;

// Carries the engine's notices to the window thread. The engine calls it with its lock held, from the
// clock thread or the window thread; every notice is queued, so no window code runs inside the engine
// and nothing here ever waits for the window thread.
class EngineBridge : public QObject, public EngineObserver {
    Q_OBJECT
public:
    EngineBridge(Desktop& desktop, QObject* parent = nullptr);

    void instanceCreated(TypeId type, int index) override;
    void instanceRemoved(TypeId type, int index) override;
    void instanceVisibilityChanged(TypeId type, int index) override;
    void instanceChanged(TypeId type, int index) override;
    void sourceListChanged() override;
    void saveStateChanged(int state) override;
    void moduleMapChanged() override;
    void patchCleared() override;
    void showMessage(std::string_view text) override;
    void lampChanged(Lamp lamp, bool on) override;
    void cpuUsageChanged(int percent) override;
    void snapshotRecalled() override;
    void midiDeviceError(std::string_view title, std::string_view description) override;
    void showMidiOptions() override;
    void tempoChanged(int tempo) override;
    void afterTick(AfterTick request) override;
    void chainRequested(std::string_view file) override;

signals:
    void sourceListChangedLater();
    void saveStateChangedLater(int state);
    void moduleMapChangedLater();
    void patchClearedLater();
    void messageLater(const QString& text);
    void lampChangedLater(Lamp lamp, bool on);
    void cpuUsageChangedLater(int percent);
    void snapshotRecalledLater();
    void midiDeviceErrorLater(const QString& title, const QString& description);
    void showMidiOptionsLater();
    void tempoChangedLater(int tempo);
    void chainRequestedLater(const QString& file);

private:
    template <class F>
    void later(F&& f);

    Desktop& desktop_;
};

}  // namespace veltmark
