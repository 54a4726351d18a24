/*
 * Picks the panel for a clock type. Ball, Ball Ctrl and Rhythm build their own panels, and any
 * other type gets the generic input panel from ClockTypes on kClockFace.
 */
#include "modules/clocks/frmClockCatalog.h"

#include "modules/clocks/ClockCatalog.h"
#include "modules/clocks/frmBall.h"
#include "modules/clocks/frmBallCtrl.h"
#include "modules/clocks/frmClockFrame.h"
#include "modules/clocks/frmRhythm.h"

namespace veltmark {

PanelBase* makeClockPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Ball: return new frmBall(desktop, type, index);
    case TypeId::BallCtrl: return new frmBallCtrl(desktop, type, index);
    case TypeId::Rhythm: return new frmRhythm(desktop, type, index);
    // The generic builder is the route for every other type.
    default: return makeInputPanel<ClockTypes>(desktop, type, index, kClockFace);
    }
}

}  // namespace veltmark
