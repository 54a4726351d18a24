/*
 * GUI tests of the Ball and Ball Ctrl panels on the clock panel fixture. They check four things:
 * the drawn ball follows the model only when the panel refreshes, speed-button clicks act by the
 * modifier keys held, the size grip and recalled snapshots set the model's room, and a recalled
 * size too small to see still leaves a grabbable panel. One test deletes a Ball with a shift-click
 * and checks that its panel goes only through deferred deletion, touching no instance in the
 * meantime. The Ball Ctrl tests cover the slot list, the stored choice and the hit lamp.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include "gui/ClockPanelFixture.h"
#include "gui/EngineBridge.h"
#include "gui/GuiTest.h"
#include "gui/widgets/ValueBox.h"
#include "modules/clocks/frmBall.h"
#include "modules/clocks/frmBallCtrl.h"
#include "modules/clocks/frmClockFrame.h"

namespace veltmark {
namespace {

using test::sendMouse;

// After the first Alt click the ball shows yellow and after the second red again, so Alt switches
// the colour back and forth.
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

struct BallPanelTest : test::ClockPanelFixture {
    Ball& balls = type<Ball>(TypeId::Ball);
    BallInstance* ball = nullptr;
    frmBall* face = nullptr;

    // One Ball is created first, so face is the panel of instance 0.
    void SetUp() override {
        balls.Create();
        ball = balls.at(0);
        face = &panel<frmBall>(TypeId::Ball);
    }

    // Press and release carry the same modifiers, because what the click does depends on the keys
    // held.
    void clickSpeed(Qt::KeyboardModifiers keys) {
        QWidget* button = face->speedButton();
        const QPoint at = button->rect().center();
        sendMouse(button, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, keys);
        sendMouse(button, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, keys);
    }
    // Model units are 15 to a pixel, truncated and offset from the contents rectangle, so (600,
    // 600) draws 40 pixels right and down.
    QPoint drawnAt(float x, float y) const {
        return face->contentsRect().topLeft() + QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15));
    }
};

TEST_F(BallPanelTest, TheBallIsDrawnWhereTheModelHasItWhenThePanelRedrawsNotOnTheTick) {
    EXPECT_EQ(face->size(), QSize(106, 100));
    EXPECT_EQ(face->ball()->pos(), drawnAt(0, 0));
    // Twenty ticks move X to 600, yet the drawn position changes only at refresh().
    for (int k = 0; k < 20; ++k) lists.ClockTick();
    EXPECT_EQ(ball->X, 600);
    EXPECT_EQ(face->ball()->pos(), drawnAt(0, 0));
    face->refresh();
    EXPECT_EQ(face->ball()->pos(), drawnAt(600, 600));
    EXPECT_EQ(face->ball()->colour(), kRed);
    EXPECT_EQ(face->speedLabel()->text(), "6");
}

TEST_F(BallPanelTest, TheSpeedButtonStepsHoldsAndSwitchesRandomHitsByTheKeysHeld) {
    const struct {
        Qt::KeyboardModifiers keys;
        const char* label;
        std::int16_t on;
        QColor colour;
    } presses[] = {
        {Qt::NoModifier, "7", -1, kRed},
        {Qt::ControlModifier, "7", 0, kRed},  // held, and the click that follows keeps the step
        {Qt::ControlModifier, "7", -1, kRed},
        {Qt::AltModifier, "8", -1, kYellow},
        {Qt::AltModifier, "9", -1, kRed},
    };
    // The rows run in order, each starting from the previous row's state. A plain click steps the
    // label from 6 to 7, and the first Ctrl click sets On to 0 while the second returns it to -1.
    // The Alt clicks step to 8 and 9.
    for (const auto& p : presses) {
        clickSpeed(p.keys);
        EXPECT_EQ(face->speedLabel()->text(), p.label);
        EXPECT_EQ(balls.Recs[0].On, p.on);
        EXPECT_EQ(face->ball()->colour(), p.colour);
    }
}

// Dragging the grip by (20, 10) grows 106x100 to 126x110, and the model takes 15 units per pixel:
// Width 1890, Height 1650.
TEST_F(BallPanelTest, DraggingTheCornerSizesTheRoomTheBallBouncesIn) {
    const QPoint corner = face->sizeGrip().center();
    test::dragBy(face, corner, QPoint(20, 10));
    EXPECT_EQ(face->size(), QSize(126, 110));
    EXPECT_EQ(ball->Width, 126 * 15);
    EXPECT_EQ(ball->Height, 110 * 15);
    EXPECT_EQ(ball->MaxX, 126 * 15 - 310);
    EXPECT_EQ(face->pos(), QPoint(0, 0));

    // A drag starting away from the grip moves the panel and leaves its size alone.
    test::dragBy(face, QPoint(60, 50), QPoint(30, 30));  // the face still drags the panel
    EXPECT_EQ(face->size(), QSize(126, 110));
    EXPECT_NE(face->pos(), QPoint(0, 0));

    // With LockModules set, a grip drag no longer changes the model's Width.
    engine.xtras.LockModules = true;
    test::dragBy(face, face->sizeGrip().center(), QPoint(-40, -40));
    EXPECT_EQ(ball->Width, 126 * 15);
}

TEST_F(BallPanelTest, ARecalledSnapshotBringsItsSize) {
    // Shape {2400, 1800, 11} gives 2400/15 by 1800/15 pixels, and the label shows the stored step
    // plus one, as step 5 shows "6".
    balls.Recs[0].Shape[0] = BallShape{2400, 1800, 11};
    balls.PatchChangeEach();
    face->refresh();
    EXPECT_EQ(face->size(), QSize(160, 120));
    EXPECT_EQ(face->speedLabel()->text(), "12");

    balls.Recs[0].Shape[0] = BallShape{30, -300, 0};  // too small to see: the panel stays big enough to grab
    balls.PatchChangeEach();
    face->refresh();
    EXPECT_GE(face->width(), 16);
    EXPECT_GE(face->height(), 16);
}

// The desktop removes the panel when the engine says the Ball is gone; until then the panel touches no
// instance, not even a new Ball in the same slot, and the release of the deleting press clicks nothing.
using BallLifetimeTest = test::ClockPanelFixture;

// The bridge relays engine events to the desktop, which is how it learns that the Ball is gone.
TEST_F(BallLifetimeTest, AShiftClickDeletesTheBallAndItsPanelOutlivesItQuietly) {
    EngineBridge bridge(desktop);
    engine.setObserver(&bridge);
    Ball& balls = type<Ball>(TypeId::Ball);
    balls.Create();
    QApplication::processEvents();
    QPointer<frmBall> face = dynamic_cast<frmBall*>(desktop.panel(TypeId::Ball, 0));
    ASSERT_TRUE(face);

    QWidget* button = face->speedButton();
    const QPoint at = button->rect().center();
    sendMouse(button, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(balls.Recs[0].live());
    EXPECT_LT(lists.findSorted("Ball-1"), 0);

    // The new Ball takes the freed slot, and the old panel's release and refresh must leave it at
    // its initial step 5.
    balls.Create();
    sendMouse(button, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    face->refresh();
    EXPECT_EQ(balls.at(0)->SpeedStep, 5);
    EXPECT_EQ(face->speedLabel()->text(), "6");

    QApplication::processEvents();
    // The panel is destroyed only when the deferred deletion runs, after which the desktop holds a
    // panel for the new Ball.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(face);
    EXPECT_NE(desktop.panel(TypeId::Ball, 0), nullptr);
    // The bridge is local to this test, so the engine must not keep a pointer to it.
    engine.setObserver(nullptr);
}

struct BallCtrlPanelTest : test::ClockPanelFixture {
    Ball& balls = type<Ball>(TypeId::Ball);
    BallCtrl& ctrls = type<BallCtrl>(TypeId::BallCtrl);
};

// The list shows one entry per Ball slot, with a free slot keeping its place, and item k shows
// k+1. The index chosen goes to Chosen unchanged, and a Chosen past the slots leaves no current
// item.
TEST_F(BallCtrlPanelTest, TheListNamesEveryBallSlotAndTheChoiceGoesToTheInstance) {
    ctrls.Create();
    BallCtrlInstance& ctrl = *ctrls.at(0);
    auto& face = panel<frmBallCtrl>(TypeId::BallCtrl);
    QComboBox* list = face.ballList();
    ASSERT_EQ(list->count(), 1);  // no Ball yet
    EXPECT_EQ(list->currentText(), "1");

    balls.Create();
    balls.Create();
    balls.Create();
    balls.Unload(1);  // a free slot keeps its place in the list
    face.refresh();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(2), "3");
    EXPECT_EQ(list->currentIndex(), 0);

    list->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it to reach the panel's handler.
    emit list->activated(2);
    EXPECT_EQ(ctrl.Chosen, 2);

    ctrl.Chosen = 7;  // a stored choice past the Ball slots
    face.refresh();
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->count(), 3);
}

TEST_F(BallCtrlPanelTest, TheLampShowsTheChosenBallsHitsAndTheBoxTheLastOne) {
    balls.Create();
    ctrls.Create();
    auto& face = panel<frmBallCtrl>(TypeId::BallCtrl);
    lists.ValueBus[balls.at(0)->busAddress()] = 8;  // seen by Ball Ctrl before the Ball's own update
    lists.ClockTick();
    face.refresh();
    // The lamp is lit only on the tick that saw the hit, while the box keeps the last value, 8,
    // afterwards.
    EXPECT_TRUE(face.lamp()->lit());
    EXPECT_EQ(face.hitBox()->text(), "8");
    lists.ClockTick();
    face.refresh();
    EXPECT_FALSE(face.lamp()->lit());
    EXPECT_EQ(face.hitBox()->text(), "8");
}

}  // namespace
}  // namespace veltmark
