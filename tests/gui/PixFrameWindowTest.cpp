// The picture frame windows: brought up to date from the frames on the window thread, reporting the
// mouse to their frame or dragging themselves, stay-on-top by double-click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <mutex>
#include <thread>

#include "GuiTest.h"
#include "engine/Engine.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/pictures/fPix.h"

namespace veltmark::userfunc {
namespace {

struct PixFrameWindow : ::testing::Test {
    PixFrameWindow() {
        // Registers the formula library under the engine mutex, the same lock eval takes.
        std::lock_guard lock(engine.mutex);
        uf.RegisterFormulaLibrary();
    }
    ~PixFrameWindow() override { windows.reset(); }

    double eval(const std::string& text) {
        std::lock_guard lock(engine.mutex);
        // Wraps the text in fnEval(...), then parses and evaluates it while holding the engine
        // mutex, so the call is the same from the clock thread and from the test thread.
        return uf.parser.ucEvaluate(uf.parser.ucParse("fnEval(" + text + ")"));
    }
    // Runs the queued updates of the windows.
    void settle() { QApplication::processEvents(); }
    // Looks up a window by the id of the frame at that index; it is null until the window thread
    // has handled the request.
    fPix* window(int index) { return windows->window(frames.frame(index)->id); }

    Engine engine;
    UserFunctions& uf = engine.state<UserFunctions>();
    PixFrames& frames = engine.state<PixFrames>();
    std::unique_ptr<fPixWindows> windows = std::make_unique<fPixWindows>(engine);
};

TEST_F(PixFrameWindow, AFrameShownFromTheClockThreadGetsItsWindowOnTheWindowThread) {
    // Runs the formula on a separate thread, which stands for the clock thread; the window must
    // not be created there.
    std::thread clock([&] { eval("PixOn, PixMove(40, 30), PixDot(3, 3), PixToolTip('mine')"); });
    clock.join();
    EXPECT_EQ(window(0), nullptr);  // nothing happens before the window thread runs the request
    settle();
    fPix* w = window(0);
    ASSERT_NE(w, nullptr);
    // The window belongs to the application's thread even though the request came from another
    // thread.
    EXPECT_EQ(w->thread(), QApplication::instance()->thread());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(320, 240));
    EXPECT_EQ(w->toolTip(), "mine");
    EXPECT_EQ(fromRgb(w->grab().toImage().pixel(3, 3)), 255);

    eval("PixOff");
    settle();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PixFrameWindow, FramesThatGoTakeTheirWindowsWithThem) {
    eval("PixNumFrames(2), PixOn, PixActive(2), PixOn");
    settle();
    // QPointer turns null when the window is deleted, which is how the test sees the window go
    // with its frame.
    QPointer<fPix> second = window(1);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->toolTip(), "Frame:2");
    eval("PixNumFrames(1)");
    settle();
    EXPECT_TRUE(second.isNull());
    QPointer<fPix> first = window(0);
    {
        std::lock_guard lock(engine.mutex);
        // Clearing the patch under the engine mutex removes the last frame, and after settling its
        // window is deleted too.
        engine.modLists.ClearPatch();
    }
    settle();
    EXPECT_TRUE(first.isNull());
}

TEST_F(PixFrameWindow, TheMouseOverAFrozenFrameAndTheDragOfAFreeOne) {
    eval("PixOn");
    settle();
    fPix* w = window(0);
    ASSERT_NE(w, nullptr);
    const QPoint before = w->pos();
    test::dragBy(w, QPoint(20, 20), QPoint(30, 10));
    EXPECT_EQ(w->pos(), before + QPoint(30, 10));
    // A frame that is not frozen moves with the drag and reports no mouse state, so both fields
    // are 0.
    EXPECT_EQ(eval("PixMouse(1, 0) + PixMouse(1, 5)"), 0);

    eval("PixFreeze(1)");
    using test::sendMouse;
    sendMouse(w, QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton);
    // After a press on a frozen frame, fields 0 and 1 read 1 and field 3 reads 0, giving 1*100 +
    // 1*10 + 0 = 110.
    EXPECT_EQ(eval("PixMouse(1, 0) * 100 + PixMouse(1, 1) * 10 + PixMouse(1, 3)"), 110);
    sendMouse(w, QEvent::MouseMove, QPointF(30, 15), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(eval("PixMouse(1, 3) * 100 + PixMouse(1, 4)"), 1005);
    EXPECT_EQ(eval("PixMouse(1, 2)"), 1);
    sendMouse(w, QEvent::MouseMove, QPointF(400, 15), Qt::NoButton, Qt::LeftButton);
    // The window is 320 pixels wide, so x = 400 is reported clamped to 319.
    EXPECT_EQ(eval("PixMouse(1, 5)"), 319);
    sendMouse(w, QEvent::MouseButtonRelease, QPointF(400, 15), Qt::LeftButton, Qt::NoButton);
    // Releasing the button clears field 0.
    EXPECT_EQ(eval("PixMouse(1, 0)"), 0);
    EXPECT_EQ(w->pos(), before + QPoint(30, 10));  // a frozen frame stays put
}

TEST_F(PixFrameWindow, DoubleClickTogglesStayOnTop) {
    eval("PixOn");
    settle();
    fPix* w = window(0);
    ASSERT_NE(w, nullptr);
    test::sendMouse(w, QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton);
    settle();
    // The window is looked up again after settling. Changing window flags hides a Qt widget, so
    // the visibility check confirms it was shown again.
    w = window(0);
    EXPECT_TRUE(frames.current().onTop);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->isVisible());
    test::sendMouse(w, QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton);
    settle();
    EXPECT_FALSE(frames.current().onTop);
    EXPECT_FALSE(window(0)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace veltmark::userfunc
