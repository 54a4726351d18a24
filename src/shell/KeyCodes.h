#pragma once
#include <Qt>

namespace veltmark {

// The key codes the keyboard sources and the function-key pages use (the numbering of the original
// design: F1 = 112, A = 65, Space = 32 ...), from a Qt key. 0 for a key with no code.
int designKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
// The shift state word: 1 Shift, 2 Ctrl, 4 Alt.
int designShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace veltmark
