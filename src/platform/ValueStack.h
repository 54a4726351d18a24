#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace veltmark {

// A stack of Integer values with a fixed capacity. All memory is taken at construction, so push and pop
// never allocate and are safe on the clock thread.
class ValueStack {
public:
    // A negative capacity makes a stack that holds nothing.
    explicit ValueStack(int capacity) : capacity_(capacity > 0 ? capacity : 0) { values_.reserve(capacity_); }

    // Puts value on top; false, leaving the stack as it was, when it is full.
    bool push(std::int16_t value) {
        if (size() >= capacity_) {
            return false;
        }
        values_.push_back(value);
        return true;
    }

    // Takes the top value off; nothing when the stack is empty.
    std::optional<std::int16_t> pop() {
        if (values_.empty()) {
            return std::nullopt;
        }
        const std::int16_t top = values_.back();
        values_.pop_back();
        return top;
    }

    void clear() { values_.clear(); }
    int size() const { return static_cast<int>(values_.size()); }

private:
    int capacity_;
    std::vector<std::int16_t> values_;
};

}  // namespace veltmark
