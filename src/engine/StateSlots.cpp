/*
 * Hands out state-slot keys 0, 1, 2 … from one program-wide counter.
 */
#include "engine/StateSlots.h"

#include <atomic>

namespace veltmark {

std::size_t StateSlots::nextKey() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace veltmark
