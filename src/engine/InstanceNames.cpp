/*
 * Builds an instance's display name from its type's prefix and its one-based number, padded to two
 * digits when the type asks.
 */
#include "engine/InstanceNames.h"

#include <cstdio>

namespace veltmark {

std::string instanceName(const TypeInfo& info, int index) {
    if (info.prefix.empty()) return {};
    char number[16];
    std::snprintf(number, sizeof number, info.twoDigitNames ? "%02d" : "%d", index + 1);
    return std::string(info.prefix) + number;
}

}  // namespace veltmark
