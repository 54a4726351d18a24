/*
 * Chooses the panel class for a module instance by asking each group's maker in a fixed order and
 * returning the first panel one of them builds. When no maker returns a panel, a plain PanelBase
 * is built instead, so every instance still gets a panel with its name, status icon and dragging.
 * Every maker shares the signature (Desktop&, TypeId, int), and a null result means the type is
 * not one of that group's.
 */
#include "gui/PanelCatalog.h"

#include "gui/PanelBase.h"
#include "modules/clocks/frmClockCatalog.h"
#include "modules/display/frmDisplayCatalog.h"
#include "modules/events/frmEventsCatalog.h"
#include "modules/files/frmFilesCatalog.h"
#include "modules/fractals/frmFractalsCatalog.h"
#include "modules/knobs/frmKnobCatalog.h"
#include "modules/logic/frmLogicCatalog.h"
#include "modules/matrix/frmMatrixCatalog.h"
#include "modules/math/frmMathCatalog.h"
#include "modules/midi/frmMidiCatalog.h"
#include "modules/pages/frmPagesCatalog.h"
#include "modules/patterns/frmPatternCatalog.h"
#include "modules/process/frmProcessCatalog.h"
#include "modules/random/frmRandomCatalog.h"
#include "modules/runs/frmRunsCatalog.h"
#include "modules/sliders/frmSlidersCatalog.h"
#include "modules/steps/frmStepCatalog.h"
#include "modules/switch/frmSwitchCatalog.h"
#include "modules/tables/frmTableCatalog.h"
#include "modules/values/frmValuesCatalog.h"
#include "userfunc/modules/frmUserFuncCatalog.h"

namespace veltmark {

namespace {
using PanelMaker = PanelBase* (*)(Desktop&, TypeId, int);
}  // namespace

// One line per group: each makes the panels of its own types and none of the others'.
PanelBase* makePanel(Desktop& desktop, TypeId type, int index) {
    // The makers are tried in this order and the first non-null result is returned, so a type
    // claimed by two makers would get the earlier maker's panel.
    static constexpr PanelMaker kMakers[] = {
        makeClockPanel,
        makeStepPanel,
        makePatternPanel,
        makeMidiPanel,
        makeMathPanel,
        makeLogicPanel,
        makeProcessPanel,
        makeEventsPanel,
        makeSwitchPanel,
        makeRunPanel,
        makePagePanel,
        makeRandomPanel,
        makeKnobPanel,
        makeMatrixPanel,
        makeTablePanel,
        makeSliderPanel,
        makeValuesPanel,
        makeFractalsPanel,
        makeFilesPanel,
        makeUserFuncPanel,
        makeDisplayPanel,
    };
    for (PanelMaker make : kMakers)
        if (PanelBase* panel = make(desktop, type, index)) return panel;
    // No group claimed the type: the instance still gets the shared panel base.
    return new PanelBase(desktop, type, index);
}

}  // namespace veltmark
