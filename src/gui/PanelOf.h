#pragma once
#include "gui/PanelBase.h"

namespace veltmark {

// The panel base for a family whose instances are of class Inst: the same hooks, with the instance
// typed. A family panel derives from PanelOf<DivInstance>, adds its controls in its constructor, copies
// what it shows in read() and shows it in showInstance().
template <class Inst>
class PanelOf : public PanelBase {
public:
    using PanelBase::PanelBase;

protected:
    // Runs f(instance) with the engine lock held while the panel's instance lives; false otherwise.
    template <class F>
    bool withModule(F&& f) {
        bool typed = false;
        withInstance([&](ModuleInstance& instance) {
            if (auto* inst = dynamic_cast<Inst*>(&instance)) {
                typed = true;
                f(*inst);
            }
        });
        return typed;
    }
    // Engine lock held: copy what the panel shows from the instance and its record.
    virtual void read(Inst&) {}

private:
    void readInstance(ModuleInstance& instance) final {
        if (auto* inst = dynamic_cast<Inst*>(&instance)) read(*inst);
    }
};

}  // namespace veltmark
