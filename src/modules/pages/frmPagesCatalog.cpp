/*
 * Builds the page-sequencer panel whose stage count matches the type in kPageSizes; any other type
 * gets null.
 */
#include "modules/pages/frmPagesCatalog.h"

#include "modules/pages/frmPage.h"

namespace veltmark {

PanelBase* makePagePanel(Desktop& desktop, TypeId type, int index) {
    PanelBase* panel = nullptr;
    forEachSize<kPageSizes>([&]<int N>(TypeId id) {
        if (id == type) panel = new frmPage<N>(desktop, type, index);
    });
    return panel;
}

}  // namespace veltmark
