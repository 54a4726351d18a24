#pragma once
// A group's types listed once, for the core catalog that installs them, the panel maker that makes their
// panels and the checks and previews that walk them.
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/TypeId.h"

namespace veltmark {

// One type of a group: its id and its class (a ModuleType).
template <TypeId Id, class Type>
struct Installed {
    static constexpr TypeId id = Id;
    using type = Type;
};

// A group's types. forEach(f) calls f.template operator()<Type>(id) for each, in the listed order:
//     ClockTypes::forEach([&]<class Type>(TypeId id) { ... });
template <class... Entries>
struct TypeList {
    template <class F>
    static void forEach(F&& f) {
        (f.template operator()<typename Entries::type>(Entries::id), ...);
    }
};

// Installs one type into the engine.
template <class Type>
void installType(Engine& engine, TypeId id) {
    engine.installType(std::make_unique<Type>(engine, id));
}

// One size of a sized family (Step2 .. Step32): the type and the number its class is made for.
struct SizedType {
    TypeId id;
    int size;
};

// Calls f.template operator()<N>(id) for every {id, N} of a sized family's list:
//     forEachSize<kStepSizes>([&]<int N>(TypeId id) { ... });
template <const auto& Sizes, class F>
void forEachSize(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f.template operator()<Sizes[I].size>(Sizes[I].id), ...);
    }(std::make_index_sequence<std::size(Sizes)>{});
}

// A sized family as a group's list: its types, one per {id, N} of Sizes, made from the class template Type.
template <const auto& Sizes, template <int> class Type>
struct SizedTypes {
    template <class F>
    static void forEach(F&& f) {
        forEachSize<Sizes>([&]<int N>(TypeId id) { f.template operator()<Type<N>>(id); });
    }
};

}  // namespace veltmark
