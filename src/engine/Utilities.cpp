#include "engine/Utilities.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/BasicMath.h"
#include "engine/Engine.h"

namespace veltmark {

std::uint8_t ToValue(std::string_view text) { return ValueOf(text).value_or(0); }

std::optional<std::uint8_t> ValueOf(std::string_view text) {
    // Leading and trailing blanks are allowed around a number, as a typed value box gives them.
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    // Outside the 16-bit range the result saturates, which the clamp then turns into 0 or 127.
    return ClampValue(basic::toInteger(number));
}

std::int16_t NibbleMap(int x) {
    static constexpr std::int16_t kMap[16] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return kMap[x & 15];
}

void Utilities::SetModified(bool flag) {
    ChangedSinceSave = flag;
    const int state = flag ? (SaveWarning ? 2 : 3) : 1;
    if (state != SaveStateShown) {
        SaveStateShown = state;
        engine_.observer().saveStateChanged(state);
    }
    if (SaveWarning) {
        PatchChanged = flag;
        if (flag) engine_.observer().moduleMapChanged();
    } else {
        PatchChanged = false;
    }
}

}  // namespace veltmark
