#pragma once
#include "engine/TypeId.h"
#include "modules/TypeList.h"
#include "modules/switch/SwitchFrame.h"

namespace veltmark {

// Switch2 .. Switch16: the select value's low bits pick one of N switched inputs.
template <int N>
using SwitchInstance = SwitchFrame<N, switches::MaskRule<N>>;
template <int N>
using Switch = ModuleType<SwitchInstance<N>>;

// The sizes of the family, for instantiation, both catalogs and the preview.
inline constexpr SizedType kSwitchSizes[] = {
    {TypeId::Switch2, 2},
    {TypeId::Switch4, 4},
    {TypeId::Switch8, 8},
    {TypeId::Switch16, 16},
};

}  // namespace veltmark
