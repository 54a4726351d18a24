/*
 * Picks the panel class for each user-function type and creates it for the given desktop and
 * index. Six calculator types share the frmUFPanel template, each with its own instance type; the
 * slider bank and four calculator types have panel classes of their own.
 */
#include "userfunc/modules/frmUserFuncCatalog.h"

#include "userfunc/modules/UC1.h"
#include "userfunc/modules/UCV.h"
#include "userfunc/modules/UCXV.h"
#include "userfunc/modules/UF2.h"
#include "userfunc/modules/UFV.h"
#include "userfunc/modules/UFXV.h"
#include "userfunc/modules/frmUCalc0.h"
#include "userfunc/modules/frmUCalc5.h"
#include "userfunc/modules/frmUCalc6.h"
#include "userfunc/modules/frmUCalc7.h"
#include "userfunc/modules/frmUFPanel.h"
#include "userfunc/modules/frmUFSldr.h"

namespace veltmark {

// Each call creates a new panel with new, built from the desktop, type and index given.
PanelBase* makeUserFuncPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::UCalc4: return new userfunc::frmUFPanel<userfunc::UFVInstance>(desktop, type, index);
    case TypeId::UCalc3: return new userfunc::frmUFPanel<userfunc::UCVInstance>(desktop, type, index);
    case TypeId::UCalc1: return new userfunc::frmUFPanel<userfunc::UC1Instance>(desktop, type, index);
    case TypeId::UCalc2: return new userfunc::frmUFPanel<userfunc::UF2Instance>(desktop, type, index);
    case TypeId::UCalcXC: return new userfunc::frmUFPanel<userfunc::UCXVInstance>(desktop, type, index);
    case TypeId::UCalcXV: return new userfunc::frmUFPanel<userfunc::UFXVInstance>(desktop, type, index);
    case TypeId::UFSldr: return new userfunc::frmUFSldr(desktop, type, index);
    case TypeId::UCalc0: return new userfunc::frmUCalc0(desktop, type, index);
    case TypeId::UCalc7: return new userfunc::frmUCalc7(desktop, type, index);
    case TypeId::UCalc6: return new userfunc::frmUCalc6(desktop, type, index);
    case TypeId::UCalc5: return new userfunc::frmUCalc5(desktop, type, index);
    // Every TypeId not listed, whatever its group, gives nullptr, so callers must check the result
    // before using it.
    default: return nullptr;
    }
}

}  // namespace veltmark
