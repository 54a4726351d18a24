#pragma once
// What the window tests share: the running application, answering modal dialogs from inside their event
// loop, and mouse gestures sent straight to a widget.
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace veltmark::test {

// Acts on the next modal dialog of class D as soon as it is open; the test meanwhile waits in the
// dialog's own event loop, as the user's program would. Stops looking when it goes out of scope.
template <class D>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(D&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
                timer_.stop();
                answered = true;
                act_(*dialog);
            }
        });
        timer_.start(5);
    }
    bool answered = false;

private:
    std::function<void(D&)> act_;
    QTimer timer_;
};

inline void sendMouse(QWidget* w, QEvent::Type type, QPointF at, QPointF global, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, global, button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

inline void sendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(w, type, at, w->mapToGlobal(at), button, buttons, modifiers);
}

// Presses the left button at `from` on w, moves the mouse by `by` and releases it there. The screen
// positions follow the mouse, not the widget, which may move with it.
inline void dragBy(QWidget* w, QPoint from, QPoint by) {
    const QPoint global = w->mapToGlobal(from);
    sendMouse(w, QEvent::MouseButtonPress, from, global, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, from, global + by / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, from, global + by, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, from, global + by, Qt::LeftButton, Qt::NoButton);
}

}  // namespace veltmark::test
