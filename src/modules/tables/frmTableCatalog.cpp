/*
 * Maps each type of the table group to its panel. Table and TFit share the plain table panel on
 * kTableFace; TWrite's panel adds value boxes on its own face.
 */
#include "modules/tables/frmTableCatalog.h"

#include "modules/tables/TFit.h"
#include "modules/tables/Tablx.h"
#include "modules/tables/frmTWrite.h"
#include "modules/tables/frmTablePanel.h"

namespace veltmark {

PanelBase* makeTablePanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Tablx: return new frmTablePanel<TablxInstance>(desktop, type, index, kTableFace);
    case TypeId::TFit: return new frmTablePanel<TFitInstance>(desktop, type, index, kTableFace);
    case TypeId::TWrite: return new frmTWrite(desktop, type, index);
    // A type from any other group gets nullptr.
    default: return nullptr;
    }
}

}  // namespace veltmark
