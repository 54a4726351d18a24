/*
 * Builds a knob sequencer's panel, sized for the knob count its type has in kKnobSizes.
 */
#include "modules/knobs/frmKnobCatalog.h"

#include "modules/knobs/frmKnob.h"

namespace veltmark {

PanelBase* makeKnobPanel(Desktop& desktop, TypeId type, int index) {
    PanelBase* panel = nullptr;
    forEachSize<kKnobSizes>([&]<int N>(TypeId id) {
        if (id == type) panel = new frmKnob<N>(desktop, type, index);
    });
    // Stays null when no entry of kKnobSizes matches the type.
    return panel;
}

}  // namespace veltmark
