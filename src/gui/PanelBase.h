#pragma once
#include <QFrame>

#include "engine/TypeId.h"

namespace veltmark {

class Desktop;
class Engine;
class ModuleInstance;

// The one base of every module panel: a view on one module instance, child of the desktop. It draws
// from the instance's state on the display timer and calls the instance's operations when the user acts.
// It never keeps a pointer to the instance: the instance may be removed by the clock thread (Chain), the
// module map or a load while the panel lives, so every access looks it up again under the engine lock.
class PanelBase : public QFrame {
    Q_OBJECT
public:
    PanelBase(Desktop& desktop, TypeId type, int index);

    TypeId type() const { return type_; }
    int index() const { return index_; }

    // Redraw from the instance (called on the display timer and on change notices from the engine).
    virtual void refresh();

protected:
    Desktop& desktop_;
    Engine& engine_;
    const TypeId type_;
    const int index_;
};

}  // namespace veltmark
