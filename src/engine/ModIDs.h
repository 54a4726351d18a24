#pragma once
#include "engine/TypeId.h"

namespace veltmark {

class Engine;

// Repeat creation: a Shift, Ctrl or Alt click on the empty desktop creates another of the type created last.
class ModIDs {
public:
    explicit ModIDs(Engine& engine) : engine_(engine) {}

    // Written by every type's Create; survives New, Open and clearing the patch.
    TypeId LastCreatedType = TypeId::None;

    // Creates one more of the last created type, or a MIDI Voice when nothing was created yet.
    void CreateLastModuleType();

private:
    Engine& engine_;
};

}  // namespace veltmark
