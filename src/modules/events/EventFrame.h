#pragma once
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

// A clock or strobe input that acts once per change from 0 to non-zero. It starts unarmed, so an input
// already non-zero when the instance is made must be seen at 0 before its first edge.
struct ArmedEdge {
    bool armed = false;

    // Whether this update's value is an edge; a 0 arms the next one.
    bool rises(std::uint8_t value) {
        if (value == 0) {
            armed = true;
            return false;
        }
        if (!armed) return false;
        armed = false;
        return true;
    }
};

// A set of bus values seen, for the types that count distinct values. Any byte marks entry value & 127.
struct SeenValues {
    bool seen[128] = {};
    int count = 0;

    // Marks the value; true when it was not marked before.
    bool mark(std::uint8_t value) {
        bool& entry = seen[value & 127];
        if (entry) return false;
        entry = true;
        ++count;
        return true;
    }
    void clear() {
        if (count == 0) return;
        for (bool& entry : seen) entry = false;
        count = 0;
    }
};

}  // namespace veltmark
