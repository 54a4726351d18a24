#include "engine/SystemSources.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace veltmark {
namespace {

// Names of the transport, key and clock sources 131..142, in number order.
constexpr std::array<std::string_view, 12> kNamedSources = {
    "~ Begin", "~ End", "~ Page", "~ KeyChar", "~ KeyCtrl", "~ KeyDown",
    "~ Run",   "~ Stop", "~ TLoad", "~ TStart", "~ Turbo", "~ Whole",
};

// Right-aligns a number so that the byte order of the names is also their numeric order.
std::string padded(std::string_view head, int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%*d", width, value);
    return std::string(head) + buf;
}

}  // namespace

std::string systemSourceName(int n) {
    switch (n) {
    case Source::Off: return " Off (0)";
    case Source::On: return " On (127)";
    case Source::Mid: return " mid (64)";
    default: break;
    }
    if (n < Source::Begin) return padded("~", n - Source::Constant0, 4);
    if (n < Source::Slider1) return std::string(kNamedSources[n - Source::Begin]);
    return padded("~ slider", n - Source::Slider1 + 1, 3);
}

std::uint8_t systemSourceResetValue(int n) {
    if (n == Source::On) return 127;
    if (n == Source::Mid) return 64;
    if (n >= Source::Constant0 && n < Source::Begin) return static_cast<std::uint8_t>(n - Source::Constant0);
    if (n == Source::Stop) return 127;
    return 0;
}

}  // namespace veltmark
