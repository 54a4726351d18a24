/*
 * Builds the panel for an instance of the switch group. Relay2, Latest, Selct and SelOut have
 * panel classes of their own; any other type is looked up among the sizes of kSwitchSizes.
 */
#include "modules/switch/frmSwitchCatalog.h"

#include "modules/switch/SwitchCatalog.h"
#include "modules/switch/frmLatest.h"
#include "modules/switch/frmSelOut.h"
#include "modules/switch/frmSelct.h"
#include "modules/switch/frmSwitch.h"

namespace veltmark {

PanelBase* makeSwitchPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Relay2: return new frmSwitch<RelayInstance>(desktop, type, index);
    case TypeId::Latest: return new frmLatest(desktop, type, index);
    case TypeId::Selct: return new frmSelct(desktop, type, index);
    case TypeId::SelOut: return new frmSelOut(desktop, type, index);
    default: break;
    }
    PanelBase* panel = nullptr;
    // Each size is visited with its TypeId, and a matching size makes an frmSwitch over
    // SwitchInstance of that size. A type that matches no size leaves the panel null.
    forEachSize<kSwitchSizes>([&]<int N>(TypeId id) {
        if (id == type) panel = new frmSwitch<SwitchInstance<N>>(desktop, type, index);
    });
    return panel;
}

}  // namespace veltmark
