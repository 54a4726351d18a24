/*
 * Makes the panel for a pattern sequencer type: forEachSize visits each size of kGatexSizes with
 * its type id, and the size whose id matches builds frmGatex of that size.
 */
#include "modules/patterns/frmPatternCatalog.h"

#include "modules/patterns/frmGatex.h"

namespace veltmark {

PanelBase* makePatternPanel(Desktop& desktop, TypeId type, int index) {
    PanelBase* panel = nullptr;
    forEachSize<kGatexSizes>([&]<int N>(TypeId id) {
        if (id == type) panel = new frmGatex<N>(desktop, type, index);
    });
    // Null when no size's id matches type.
    return panel;
}

}  // namespace veltmark
