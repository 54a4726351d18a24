// How the library's functions reach an instance of another module type by its index.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/Engine.h"

namespace veltmark::userfunc {

// The live instance of a type at an index, or none: none before the type's first instance, and none for
// an index whose instance was deleted.
template <class Type>
auto* liveInstance(Engine& engine, TypeId id, std::int32_t index) {
    auto* type = dynamic_cast<Type*>(engine.type(id));
    using Inst = std::remove_pointer_t<decltype(type->at(0))>;
    if (type == nullptr || !type->HasInstances() || index < 0 || index >= type->slotCount()) return static_cast<Inst*>(nullptr);
    return type->at(index);
}

}  // namespace veltmark::userfunc
