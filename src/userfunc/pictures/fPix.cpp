/*
 * Shows each picture frame in a tool window of its own and feeds the mouse and the window's own
 * moves back to the frames. fPixWindows registers itself as the window side: framesChanged, called
 * from any thread, queues one sync on the window thread, and pending_ folds further notices into
 * it. sync, under the engine lock, deletes windows whose frame id is gone, makes windows for shown
 * frames that have none, and lets each window copy its frame's state through showFrame. Each fPix
 * reports events by frame id through withFrames; applying_ keeps the moves and resizes made by
 * showFrame from being reported back as the user's.
 */
#include "userfunc/pictures/fPix.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <mutex>

#include "engine/Engine.h"

namespace veltmark::userfunc {

// Left is 1, right 2, middle 4, so left plus middle gives 5.
int pixButtons(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

// Shift is 1, Control 2, Alt 4.
int pixShift(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

fPix::fPix(fPixWindows& windows, int frameId)
    : QWidget(nullptr, Qt::Tool), windows_(windows), frameId_(frameId) {
    setObjectName(QStringLiteral("fPix"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

template <class F>
void fPix::withFrames(F&& f) {
    Engine& engine = windows_.engine();
    // The callback runs under the engine lock, so the frames cannot change while it reads or
    // writes them.
    std::lock_guard lock(engine.mutex);
    f(engine.state<PixFrames>());
}

void fPix::showFrame(const PixFrame& frame) {
    applying_ = true;
    picture_ = frame.picture;  // shared until the engine draws again
    // Size and position are set only when they differ; the events this causes are ignored while
    // applying_ is set.
    if (size() != QSize(frame.width, frame.height)) resize(frame.width, frame.height);
    if (frame.moved && pos() != QPoint(frame.left, frame.top)) move(frame.left, frame.top);
    setToolTip(frame.toolTip);
    setCursor(frame.recordCursor ? Qt::CrossCursor : Qt::ArrowCursor);
    const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (onTop != frame.onTop) {
        // Qt hides a widget whose window flags change, so a shown frame is shown again.
        setWindowFlag(Qt::WindowStaysOnTopHint, frame.onTop);
        if (frame.shown) show();
    }
    if (frame.shown != isVisible()) setVisible(frame.shown);
    applying_ = false;
    // Schedules a repaint so the new picture appears.
    update();
}

void fPix::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), QColor::fromRgb(kPixBlank));
        return;
    }
    // The picture is stretched to the widget, so after the user resizes the window it is drawn
    // scaled.
    painter.drawImage(rect(), picture_);
}

void fPix::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    bool tracked = true, locked = false;
    withFrames([&](PixFrames& frames) {
        tracked = frames.mousePressed(frameId_, pixButtons(event->buttons()), pixShift(event->modifiers()), at.x(),
                                      at.y());
        locked = frames.engine.xtras.LockModules;
    });
    // A drag starts only for the left button, when the frames did not track the press and
    // LockModules is off; the offset keeps the grab point under the cursor.
    if (!tracked && !locked && event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragOffset_ = event->globalPosition().toPoint() - pos();
    }
}

void fPix::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        // Dragging moves the window without the engine; moveEvent then reports the new place.
        move(event->globalPosition().toPoint() - dragOffset_);
        return;
    }
    const QPoint at = event->position().toPoint();
    withFrames([&](PixFrames& frames) {
        frames.mouseMoved(frameId_, pixButtons(event->buttons()), pixShift(event->modifiers()), at.x(), at.y());
    });
}

void fPix::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_) {
        dragging_ = false;
        return;
    }
    const QPoint at = event->position().toPoint();
    withFrames([&](PixFrames& frames) {
        // buttons() no longer holds the released button, so button() is added to report it.
        frames.mouseReleased(frameId_, pixButtons(event->button() | event->buttons()),
                             pixShift(event->modifiers()), at.x(), at.y());
    });
}

void fPix::mouseDoubleClickEvent(QMouseEvent*) {
    withFrames([&](PixFrames& frames) { frames.toggleOnTop(frameId_); });
}

void fPix::moveEvent(QMoveEvent*) {
    // Moves made by showFrame are not the user's and are not reported.
    if (applying_) return;
    const QPoint at = pos();
    withFrames([&](PixFrames& frames) { frames.windowMoved(frameId_, at.x(), at.y()); });
}

void fPix::resizeEvent(QResizeEvent*) {
    if (applying_) return;
    const QSize s = size();
    withFrames([&](PixFrames& frames) { frames.windowResized(frameId_, s.width(), s.height()); });
}

void fPix::closeEvent(QCloseEvent* event) {
    // The frame is marked hidden first, so the next sync does not show it again.
    withFrames([&](PixFrames& frames) { frames.windowClosed(frameId_); });
    QWidget::closeEvent(event);
}

fPixWindows::fPixWindows(Engine& engine, QObject* parent) : QObject(parent), engine_(engine) {
    std::lock_guard lock(engine_.mutex);
    PixFrames& frames = engine_.state<PixFrames>();
    // Without a primary screen the screen size stays 0.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        frames.setScreenSize(screen->geometry().width(), screen->geometry().height());
    }
    frames.setWindowSide(this);
}

fPixWindows::~fPixWindows() {
    {
        // Detaching under the lock first means no notice can reach this object while it is torn
        // down.
        std::lock_guard lock(engine_.mutex);
        engine_.state<PixFrames>().setWindowSide(nullptr);
    }
    for (auto& [id, window] : windows_) delete window.data();
}

void fPixWindows::framesChanged() {
    // Only the first notice after a sync queues another sync; clearing pending_ at the start of
    // sync lets notices during it queue a new one.
    if (pending_.exchange(true)) return;
    QMetaObject::invokeMethod(this, [this] { sync(); }, Qt::QueuedConnection);
}

fPix* fPixWindows::window(int frameId) const {
    const auto it = windows_.find(frameId);
    return it == windows_.end() ? nullptr : it->second.data();
}

void fPixWindows::sync() {
    pending_ = false;
    std::lock_guard lock(engine_.mutex);
    const std::vector<PixFrame>& frames = engine_.state<PixFrames>().frames();
    for (auto it = windows_.begin(); it != windows_.end();) {
        // Windows of frames that no longer exist are deleted.
        const bool kept = std::any_of(frames.begin(), frames.end(), [&](const PixFrame& f) { return f.id == it->first; });
        if (kept) {
            ++it;
            continue;
        }
        delete it->second.data();
        it = windows_.erase(it);
    }
    for (const PixFrame& f : frames) {
        // operator[] inserts an empty pointer for a new id, which is erased again when the frame
        // is hidden.
        QPointer<fPix>& window = windows_[f.id];
        if (window.isNull()) {
            // A frame that was never shown needs no window yet.
            if (!f.shown) {
                windows_.erase(f.id);
                continue;
            }
            window = new fPix(*this, f.id);
        }
        // Existing windows of hidden frames also pass through here, and showFrame hides them.
        window->showFrame(f);
    }
}

}  // namespace veltmark::userfunc
