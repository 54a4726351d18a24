#pragma once
#include <cstdint>
#include <optional>

// What a mouse press on a knob does to its value, shared by the knob rows and the knob grids. Buttons and
// modifiers come as the panels report them: buttons 1 left, 2 right, 4 middle; modifiers 1 Shift, 2 Ctrl,
// 4 Alt.
namespace veltmark::knobs {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;
inline constexpr int kShiftKey = 1;
inline constexpr int kCtrlKey = 2;
inline constexpr int kAltKey = 4;

// Whether a press with this button opens an edit (left) or an audition (right); the middle button only
// moves the stage.
constexpr bool pressTurns(int button) { return (button & (kLeftButton | kRightButton)) != 0; }

// The value a press gives the pressed knob: a left click with modifiers on an unlocked knob sets 127 with
// Shift, 0 with Ctrl, 64 with Alt and the value at the mouse angle (`dial`) with any two of them. A plain
// click only picks the knob; so do the other buttons.
constexpr std::optional<std::uint8_t> pressedValue(int button, int shift, bool locked, int dial) {
    if (button != kLeftButton || locked || shift == 0) return std::nullopt;
    switch (shift) {
    case kShiftKey: return 127;
    case kCtrlKey: return 0;
    case kAltKey: return 64;
    default: return static_cast<std::uint8_t>(dial & 127);
    }
}

// Whether a move turns the pressed knob: only with the left button alone and no modifier, on an unlocked
// knob, during an edit.
constexpr bool dragTurns(int buttons, int shift, bool locked, bool dragging) {
    return dragging && !locked && buttons == kLeftButton && shift == 0;
}

}  // namespace veltmark::knobs
