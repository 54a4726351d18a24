// The windows of the picture frames: each shows one frame's picture, turns the mouse over it into the
// frame's mouse values (or drags the window), and is brought up to date from the frames on the window
// thread whenever the engine says that frames changed.
#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <map>

#include "userfunc/pictures/PixFrames.h"

namespace veltmark {
class Engine;
}

namespace veltmark::userfunc {

class fPixWindows;

class fPix : public QWidget {
    Q_OBJECT
public:
    fPix(fPixWindows& windows, int frameId);

    int frameId() const { return frameId_; }
    // Takes the frame's state: picture, size, place, tooltip, stay-on-top and pointer.
    void showFrame(const PixFrame& frame);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    template <class F>
    void withFrames(F&& f);

    fPixWindows& windows_;
    int frameId_;
    QImage picture_;
    bool dragging_ = false;
    QPoint dragOffset_;
    bool applying_ = false;  // geometry set from the frame is not reported back to it
};

// Keeps one window per frame. Requests from the engine are folded into one pending update, which reads
// the frames under the engine lock on the window thread.
class fPixWindows : public QObject, public PixWindowSide {
    Q_OBJECT
public:
    explicit fPixWindows(Engine& engine, QObject* parent = nullptr);
    ~fPixWindows() override;

    void framesChanged() override;
    // Brings every window up to date now; the pending update does this.
    void sync();

    Engine& engine() { return engine_; }
    fPix* window(int frameId) const;

private:
    Engine& engine_;
    std::atomic<bool> pending_{false};
    std::map<int, QPointer<fPix>> windows_;
};

// The mouse buttons and shift keys as the frames record them: left 1, right 2, middle 4; shift 1, ctrl 2,
// alt 4.
int pixButtons(Qt::MouseButtons buttons);
int pixShift(Qt::KeyboardModifiers modifiers);

}  // namespace veltmark::userfunc
