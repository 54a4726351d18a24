#include "modules/events/frmEventsCatalog.h"

#include "modules/events/EventsCatalog.h"
#include "modules/events/frmEventsFaces.h"
#include "modules/events/frmTest.h"

namespace veltmark {

PanelBase* makeEventsPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Test: return new frmTest(desktop, type, index);
    default: return makeInputPanel<EventsTypes>(desktop, type, index, EventsFace::kCaptioned);
    }
}

}  // namespace veltmark
