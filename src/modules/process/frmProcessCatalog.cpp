/*
 * Picks the panel class for a process instance. Level, Mixer and XNote each get their own panel,
 * built from the same desktop, type and index. Every other type gets the generic input panel laid
 * out on the process face.
 */
#include "modules/process/frmProcessCatalog.h"

#include "modules/process/ProcessCatalog.h"
#include "modules/process/frmLevel.h"
#include "modules/process/frmMixer.h"
#include "modules/process/frmProcessFace.h"
#include "modules/process/frmXNote.h"

namespace veltmark {

PanelBase* makeProcessPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Level: return new frmLevel(desktop, type, index);
    case TypeId::Mixer: return new frmMixer(desktop, type, index);
    case TypeId::XNote: return new frmXNote(desktop, type, index);
    default: return makeInputPanel<ProcessTypes>(desktop, type, index, kProcessFace);
    }
}

}  // namespace veltmark
