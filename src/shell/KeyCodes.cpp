/*
 * Translates a Qt key and its modifiers into the program's numeric key code and shift word. Keypad
 * keys are tried first, then letters and digits, then the function keys, and only then the table
 * of remaining keys.
 */
#include "shell/KeyCodes.h"

#include <array>
#include <utility>

namespace veltmark {

namespace {

// Keys whose code is not their Qt value; letters, digits and F1..F24 follow by arithmetic below.
constexpr std::array<std::pair<int, int>, 36> kKeyTable = {{
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},      {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},         {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},      {Qt::Key_Up, 38},        {Qt::Key_Right, 39},       {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},    {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},   {Qt::Key_Comma, 188},      {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},   {Qt::Key_Slash, 191},    {Qt::Key_QuoteLeft, 192},  {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_Plus, 187},
}};

// The number pad has codes of its own.
int keypadCode(int qtKey) {
    // Keypad digits count up from 96, so keypad 5 gives 96 + 5 = 101.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Enter: return 13;
    // Returning 0 makes designKeyCode fall back to the ordinary mapping, so a keypad key not
    // listed here is treated like its main-keyboard key.
    default: return 0;
    }
}

}  // namespace

int designKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = keypadCode(qtKey)) return code;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // the same codes
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    // F1..F24 count up from 112: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    // A linear search; Key_Plus and Key_Equal both give 187 here, while a keypad plus has already
    // returned 107 above.
    for (auto [key, code] : kKeyTable)
        if (key == qtKey) return code;
    return 0;
}

int designShiftState(Qt::KeyboardModifiers modifiers) {
    // Each modifier sets its own bit, so Shift+Alt gives 1 | 4 = 5; any other modifier is ignored.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace veltmark
