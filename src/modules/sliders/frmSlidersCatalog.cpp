/*
 * Builds the slider panel for a type by trying each size N in kSlideMembers and creating
 * frmSlide<N> for the one whose id matches; with no match it returns null.
 */
#include "modules/sliders/frmSlidersCatalog.h"

#include "modules/sliders/frmSlide.h"

namespace veltmark {

PanelBase* makeSliderPanel(Desktop& desktop, TypeId type, int index) {
    PanelBase* panel = nullptr;
    forEachSize<kSlideMembers>([&]<int N>(TypeId id) {
        if (id == type) panel = new frmSlide<N>(desktop, type, index);
    });
    return panel;
}

}  // namespace veltmark
