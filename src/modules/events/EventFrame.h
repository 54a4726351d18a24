#pragma once
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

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
