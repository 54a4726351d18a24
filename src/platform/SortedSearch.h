#pragma once
#include <algorithm>
#include <functional>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Ordinal sorting and searching of string lists. The order is the caller's `less`; by default byte order,
// case-sensitive, bytes compared as unsigned, as std::string's operator< does (a blank before digits,
// digits before capitals, capitals before small letters, and a prefix before its longer texts).
namespace veltmark {

// The stable order of items, as positions into items: items[order[0]] is the smallest, and equal items
// keep their input order.
template <class Less = std::less<>>
std::vector<int> sortedOrder(std::span<const std::string> items, Less less = {}) {
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [items, &less](int a, int b) { return less(items[a], items[b]); });
    return order;
}

// The position of the first item equal to key in a list sorted by `less`, or -1 when there is none.
template <class Less = std::less<>>
int findSorted(std::span<const std::string> sorted, std::string_view key, Less less = {}) {
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), key,
                                        [&less](const std::string& item, std::string_view k) { return less(item, k); });
    if (first == sorted.end() || *first != key) {
        return -1;
    }
    return static_cast<int>(first - sorted.begin());
}

// The position of the first item equal to key in a list in any order, or -1 when there is none.
inline int findLinear(std::span<const std::string> items, std::string_view key) {
    const auto found = std::find(items.begin(), items.end(), key);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace veltmark
