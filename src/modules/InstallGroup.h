#pragma once
// Included only by each group's install file: that file makes installGroup for its lists, and every
// other caller links to those.
#include "modules/Catalog.h"
#include "modules/TypeList.h"

namespace veltmark {

template <class Types>
void installGroup(Engine& engine) {
    Types::forEach([&]<class Type>(TypeId id) { installType<Type>(engine, id); });
}

}  // namespace veltmark
