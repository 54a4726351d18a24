#include "modules/events/Accum.h"

#include <algorithm>

namespace veltmark {

void AccumInstance::UpdateModule() {
    if (input(kReset) != 0) {
        // Clock and Reverse stay unread: their edges armed before the reset are taken after it.
        Sum = input(kLower);
        Descending = false;
    } else {
        if (reverse_.rises(input(kReverse))) Descending = !Descending;
        const int lo = std::min(input(kUpper), input(kLower));
        const int hi = std::max(input(kUpper), input(kLower));
        if (clock_.rises(input(kClock))) {
            // Each bound acts only in its own direction: a sum beyond the bound behind it moves freely.
            if (!Descending) {
                Sum += input(kValue);
                if (Sum >= hi) {
                    Sum = hi;
                    if (!staysAtBounds()) Descending = true;
                }
            } else {
                Sum -= input(kValue);
                if (Sum <= lo) {
                    Sum = lo;
                    if (!staysAtBounds()) Descending = false;
                }
            }
        }
    }
    sendOnChange(static_cast<std::uint8_t>(Sum));
}

}  // namespace veltmark
