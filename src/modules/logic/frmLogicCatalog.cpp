/*
 * Chooses the panel class for a logic-group instance from its type.
 */
#include "modules/logic/frmLogicCatalog.h"

#include "modules/logic/LogicCatalog.h"
#include "modules/logic/frmFlip.h"
#include "modules/logic/frmGHold.h"
#include "modules/logic/frmGates.h"
#include "modules/logic/frmLogicFrame.h"
#include "modules/logic/frmPattern.h"
#include "modules/logic/frmShift.h"

namespace veltmark {

// Invert, Mask, Shift, Gates, GHold and Flip get panels of their own. Every other type falls to
// the generic input panel, built from LogicTypes on kLogicFace.
PanelBase* makeLogicPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Invert: return new frmInvert(desktop, type, index);
    case TypeId::Mask: return new frmMask(desktop, type, index);
    case TypeId::Shift: return new frmShift(desktop, type, index);
    case TypeId::Gates: return new frmGates(desktop, type, index);
    case TypeId::GHold: return new frmGHold(desktop, type, index);
    case TypeId::Flip: return new frmFlip(desktop, type, index);
    default: return makeInputPanel<LogicTypes>(desktop, type, index, kLogicFace);
    }
}

}  // namespace veltmark
