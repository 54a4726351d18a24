#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace veltmark {

// A fixed ring of values passed from one producing thread to one consuming thread without locks or
// allocation, so that the tick can hand messages over without ever waiting. Holds Capacity - 1 values.
template <class T, std::size_t Capacity>
class SpscRing {
public:
    // Producer side: false, leaving the ring as it was, when it is full.
    bool push(const T& value) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t next = (head + 1) % Capacity;
        if (next == tail_.load(std::memory_order_acquire)) return false;
        slots_[head] = value;
        head_.store(next, std::memory_order_release);
        return true;
    }

    // Consumer side: false when the ring is empty.
    bool pop(T& into) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        into = slots_[tail];
        tail_.store((tail + 1) % Capacity, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> slots_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

}  // namespace veltmark
