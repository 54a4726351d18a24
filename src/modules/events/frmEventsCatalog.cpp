/*
 * Gives each events type its panel: Test, Delay Tap and Kicker have classes of their own; Hi /
 * Low, Delay and Accumulate share the check-box panel, each with its own CheckFace; the rest take
 * the plain captioned column.
 */
#include "modules/events/frmEventsCatalog.h"

#include "modules/events/EventsCatalog.h"
#include "modules/events/frmEventsFaces.h"
#include "modules/events/frmCheckedPanel.h"
#include "modules/events/frmDLTap.h"
#include "modules/events/frmKicker.h"
#include "modules/events/frmTest.h"

namespace veltmark {
namespace {

// Row is the input whose caption the box replaces: Value for Hi / Low, Time for Delay, Reverse for
// Accumulate.
constexpr CheckFace<HiLoInstance> kHiLoMode{0, "Hi", "Lo", "Click in forLowest, out for Highest",
                                            &HiLoInstance::followsLowest, &HiLoInstance::setFollowsLowest};
constexpr CheckFace<DelayInstance> kDelayStep{1, "32n", "Trb", "Click in for Turbo time steps, out for 32nd note",
                                              &DelayInstance::turbo, &DelayInstance::setTurbo};
// Both captions read Rev, so only the tick shows Accumulate's setting.
constexpr CheckFace<AccumInstance> kAccumRev{2, "Rev", "Rev", "Click in to remove auto up/down",
                                             &AccumInstance::staysAtBounds, &AccumInstance::setStaysAtBounds};

}  // namespace

PanelBase* makeEventsPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Test: return new frmTest(desktop, type, index);
    case TypeId::DLTap: return new frmDLTap(desktop, type, index);
    case TypeId::Kicker: return new frmKicker(desktop, type, index);
    case TypeId::HiLo: return new frmCheckedPanel<HiLoInstance>(desktop, type, index, kHiLoMode);
    case TypeId::Delay: return new frmCheckedPanel<DelayInstance>(desktop, type, index, kDelayStep);
    case TypeId::Accum: return new frmCheckedPanel<AccumInstance>(desktop, type, index, kAccumRev);
    // Of the group, Diff, Tally, Sample and Slew land here.
    default: return makeInputPanel<EventsTypes>(desktop, type, index, EventsFace::kCaptioned);
    }
}

}  // namespace veltmark
