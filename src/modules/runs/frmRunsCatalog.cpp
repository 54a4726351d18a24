/*
 * Creates the panel for the run sequencer whose type matches.
 */
#include "modules/runs/frmRunsCatalog.h"

#include "modules/runs/frmRun.h"

namespace veltmark {

PanelBase* makeRunPanel(Desktop& desktop, TypeId type, int index) {
    PanelBase* panel = nullptr;
    // Each kRunSizes entry is visited with its stage count as N; without a match, nullptr is
    // returned.
    forEachSize<kRunSizes>([&]<int N>(TypeId id) {
        if (id == type) panel = new frmRun<N>(desktop, type, index);
    });
    return panel;
}

}  // namespace veltmark
