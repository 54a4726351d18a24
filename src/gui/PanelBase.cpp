#include "gui/PanelBase.h"

#include "gui/Desktop.h"

namespace veltmark {

PanelBase::PanelBase(Desktop& desktop, TypeId type, int index)
    : QFrame(&desktop), desktop_(desktop), engine_(desktop.engine()), type_(type), index_(index) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
}

void PanelBase::refresh() { update(); }

}  // namespace veltmark
