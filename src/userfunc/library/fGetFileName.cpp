#include "userfunc/library/fGetFileName.h"

#include <QFileDialog>
#include <QPointer>
#include <mutex>

#include "engine/Engine.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

void askFileName(Engine& engine, QWidget* parent, int handle) {
    bool running = false;
    {
        std::lock_guard lock(engine.mutex);
        running = engine.clock.started();
        if (running) engine.clock.StopTimersMIDI();
    }
    QFileDialog dialog(parent, QStringLiteral("Get File Name"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // a new name may be typed
    dialog.setNameFilter(QStringLiteral("All Files (*)"));
    const QString chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                               ? dialog.selectedFiles().front()
                               : QString();
    std::lock_guard lock(engine.mutex);
    UserFunctions& uf = engine.state<UserFunctions>();
    uf.parser.ucSetVariableValueStr(handle, chosen.toStdString());
    uf.FileNamePending = false;
    if (running) engine.clock.StartTimersMIDI();
}

}  // namespace

void installFileNameDialog(Engine& engine, QWidget* parent) {
    // Asked for with the engine lock held; the dialog waits for the user, so it runs after that is let go.
    engine.state<UserFunctions>().chooseFileName = [&engine, window = QPointer<QWidget>(parent)](int handle) {
        QMetaObject::invokeMethod(
            window, [&engine, window, handle] { askFileName(engine, window, handle); }, Qt::QueuedConnection);
    };
}

}  // namespace veltmark::userfunc
