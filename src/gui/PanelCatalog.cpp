#include "gui/PanelCatalog.h"

#include "gui/PanelBase.h"

namespace veltmark {

PanelBase* makePanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    default: return new PanelBase(desktop, type, index);
    }
}

}  // namespace veltmark
