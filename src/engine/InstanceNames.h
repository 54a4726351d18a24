#pragma once
#include <string>

#include "engine/TypeRegistry.h"

namespace veltmark {

// The name of instance `index` of a type: its prefix and index + 1, with at least two digits for the
// types that ask for them ("Div-9", "UC1-09"). Empty for a type that stores no name.
std::string instanceName(const TypeInfo& info, int index);

}  // namespace veltmark
