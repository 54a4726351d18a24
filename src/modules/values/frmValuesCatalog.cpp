/*
 * Maps each values-group type id to a new panel of its class, built with the desktop, type and
 * index it was asked for.
 */
#include "modules/values/frmValuesCatalog.h"

#include "modules/values/frmBar.h"
#include "modules/values/frmButton.h"
#include "modules/values/frmKeybd.h"
#include "modules/values/frmMouseOut.h"
#include "modules/values/frmMousexy.h"
#include "modules/values/frmNotes.h"
#include "modules/values/frmNumber.h"
#include "modules/values/frmPick.h"
#include "modules/values/frmRadio.h"
#include "modules/values/frmStrobe.h"
#include "modules/values/frmT127.h"
#include "modules/values/frmValue.h"

namespace veltmark {

PanelBase* makeValuesPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Value: return new frmValue(desktop, type, index);
    case TypeId::Number: return new frmNumber(desktop, type, index);
    case TypeId::T127: return new frmT127(desktop, type, index);
    // Bar and VBar share one panel class, which is handed the type and so can tell the two apart.
    case TypeId::Bar:
    case TypeId::VBar: return new frmBar(desktop, type, index);
    case TypeId::Notes: return new frmNotes(desktop, type, index);
    case TypeId::Button: return new frmButton(desktop, type, index);
    case TypeId::Strobe: return new frmStrobe(desktop, type, index);
    case TypeId::Radio: return new frmRadio(desktop, type, index);
    // The four Pick types differ only in their count of choices, which is given as a template
    // argument.
    case TypeId::Pick04: return new frmPick<4>(desktop, type, index);
    case TypeId::Pick08: return new frmPick<8>(desktop, type, index);
    case TypeId::Pick16: return new frmPick<16>(desktop, type, index);
    case TypeId::Pick24: return new frmPick<24>(desktop, type, index);
    case TypeId::Keybd: return new frmKeybd(desktop, type, index);
    case TypeId::Mousexy: return new frmMousexy(desktop, type, index);
    case TypeId::MouseOut: return new frmMouseOut(desktop, type, index);
    // Types of other groups get nullptr, so a caller must check the result before using it.
    default: return nullptr;
    }
}

}  // namespace veltmark
