/*
 * Builds the step sequencer panel whose stage count matches the given type; a type of another
 * group gets null.
 */
#include "modules/steps/frmStepCatalog.h"

#include "modules/steps/frmStep.h"

namespace veltmark {

PanelBase* makeStepPanel(Desktop& desktop, TypeId type, int index) {
    PanelBase* panel = nullptr;
    forEachSize<kStepSizes>([&]<int N>(TypeId id) {
        if (id == type) panel = new frmStep<N>(desktop, type, index);
    });
    return panel;
}

}  // namespace veltmark
