#pragma once
#include <QMouseEvent>

namespace veltmark {

// A mouse event as the fill editor's handlers take it: the button mask (1 left, 2 right, 4 middle), the
// modifier mask (1 Shift, 2 Ctrl, 4 Alt) and the position in twips of the picture.
struct FillMouse {
    int button = 0;
    int shift = 0;
    float x = 0;
    float y = 0;
};

inline FillMouse fillMouse(const QMouseEvent& event, double twipsPerPixelX, double twipsPerPixelY) {
    const Qt::MouseButtons b = event.buttons();
    const Qt::KeyboardModifiers m = event.modifiers();
    FillMouse mouse;
    mouse.button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    mouse.shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    mouse.x = static_cast<float>(event.position().x() * twipsPerPixelX);
    mouse.y = static_cast<float>(event.position().y() * twipsPerPixelY);
    return mouse;
}

}  // namespace veltmark
