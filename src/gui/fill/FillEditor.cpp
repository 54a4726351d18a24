/*
 * Runs the fill editor modally, either on values already in the hand-over or for a module instance
 * that takes the hand-over first and gives it up once the editor closes.
 */
#include "gui/fill/FillEditor.h"

#include <mutex>

#include "engine/Engine.h"
#include "engine/ModuleInstance.h"
#include "gui/Desktop.h"
#include "gui/fill/FillDialog.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

bool runFillDialog(Desktop& desktop, const QString& caption) {
    FillDialog dialog(desktop.engine(), desktop.window(), caption);
    // A cleared patch rejects the dialog, ending exec() as "Cancel" would.
    QObject::connect(&desktop, &Desktop::patchCleared, &dialog, &QDialog::reject);
    return dialog.exec() == QDialog::Accepted;
}

void openFillEditor(Desktop& desktop, TypeId type, int index, const QString& moduleName) {
    Engine& engine = desktop.engine();
    {
        std::lock_guard lock(engine.mutex);
        ModuleTypeProcs* procs = engine.type(type);
        // The index is checked against slotCount before the instance is asked for; an unknown type
        // also gives null.
        ModuleInstance* instance = procs && index >= 0 && index < procs->slotCount() ? procs->instance(index) : nullptr;
        if (!instance || fillSlot(type) < 0) return;
        // Opened under the lock, which is released before the modal editor so its editing steps
        // can take it.
        instance->openFill();
    }
    runFillDialog(desktop, QStringLiteral("Fill: ") + moduleName);
    // The instance may be gone by now (a cleared patch); the hand-over belongs to its type.
    std::lock_guard lock(engine.mutex);
    engine.state<UpdateSeq>().closeFill(type);
}

}  // namespace veltmark
