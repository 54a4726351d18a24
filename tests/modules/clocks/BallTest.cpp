/*
 * Tests a Ball and the BallCtrl that drives it, under the hand-moved clock. The Ball tests cover
 * its position and hit output over updates, ChangeBall's speed steps and directions, and parking
 * when held or disabled. They also cover the speed button's modifier actions, random hits against
 * a twin, and what a snapshot and a record hold. BallCtrlTest adds a BallCtrl fed by Val-1 and
 * Val-2 and checks that it drives only the chosen live ball, and only when an input changes. It
 * also checks that it shows that ball's hits and keeps its choice per snapshot.
 */
#include <algorithm>

#include "modules/clocks/Ball.h"
#include "modules/clocks/BallCtrl.h"
#include "modules/clocks/ClockFixture.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

using test::runs;

struct BallTest : test::ClockFixture {
    BallInstance& ball = make<Ball>(TypeId::Ball);
    Ball& balls = type<Ball>(TypeId::Ball);
};

TEST_F(BallTest, ANewBallHitsTheBottomOnItsFortiethUpdateAndTheRightOnItsFortyThird) {
    // Index 39 (the fortieth update) reports 4 for the bottom and index 42 reports 1 for the
    // right; each hit shows for one update only.
    EXPECT_EQ(run(ball, 45), runs({{39, 0}, {1, 4}, {2, 0}, {1, 1}, {2, 0}}));
    // Five updates after the bottom hit and two after the right one, at 30 per update.
    EXPECT_EQ(ball.Y, 1190 - 5 * 30);
    EXPECT_EQ(ball.X, 1280 - 2 * 30);
}

TEST_F(BallTest, ACornerReportsBothSidesForThatUpdateOnly) {
    ball.resize(1590, 1590);  // a square: the ball runs corner to corner
    const std::vector<int> out = run(ball, 87);
    // In the square both walls meet on one update, so the codes add: 5 is bottom 4 plus right 1,
    // and 10 another pair.
    EXPECT_EQ(out[42], 5);
    EXPECT_EQ(out[85], 10);
    EXPECT_EQ(out[86], 0);
    // 85 zeros out of 87 means only those two updates report anything.
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 85);
}

TEST_F(BallTest, ChangeBallLabelsTheSpeedWithAStepAndKeepsTheDirections) {
    const struct {
        std::int16_t h, v;
        int step;
        float sx, sy;
        std::int16_t on;
    } cases[] = {
        {127, 127, 11, 241, 241, -1}, {40, 0, 5, 44, 0, -1}, {64, 64, 8, 83, 83, -1}, {100, 90, 10, 170, 135, -1},
        {50, 10, 5, 60, 10, -1},      {3, 0, 1, 3, 0, -1},   {1, 0, 0, 1, 0, -1},     {0, 0, 0, 0, 0, 0},
    };
    // Each row traces ChangeBall: an input pair gives the step, the speeds and On. Only 0, 0 turns
    // the ball off.
    for (const auto& c : cases) {
        ball.ChangeBall(c.h, c.v);
        EXPECT_EQ(ball.SpeedStep, c.step) << c.h << "," << c.v;
        EXPECT_EQ(ball.SX, c.sx) << c.h << "," << c.v;
        EXPECT_EQ(ball.SY, c.sy) << c.h << "," << c.v;
        EXPECT_EQ(balls.Recs[ball.mID].On, c.on) << c.h << "," << c.v;
    }
    // A negative SX keeps its direction, so 40 gives -44 rather than 44.
    ball.SX = -1;
    ball.ChangeBall(40, 20);
    EXPECT_EQ(ball.SX, -44);
    EXPECT_EQ(ball.SY, 20);
}

TEST_F(BallTest, AHeldBallWaitsInTheCornerAndStartsFromThereRightAndDown) {
    ticks(45);  // moving left and up since its hit on the right
    // Speeds of 0, 0 hold the ball, and the next update parks it at 0, 0 with no output.
    ball.ChangeBall(0, 0);
    ticks(1);
    EXPECT_FALSE(ball.Running);
    EXPECT_EQ(ball.X, 0);
    EXPECT_EQ(ball.Y, 0);
    EXPECT_EQ(ball.output(), 0);

    ball.ChangeBall(30, 30);
    ticks(1);
    EXPECT_EQ(ball.X, 30);
    EXPECT_EQ(ball.Y, 30);

    balls.MapAct("Ball-1", 2, 0);  // disabled from the module map: parked too
    ticks(1);
    EXPECT_EQ(ball.X, 0);
    // Through the tick that sees the reset the ball stays at 0; it moves again on the tick after.
    balls.MapAct("Ball-1", 3, 0);
    requestReset();
    ticks(1);
    EXPECT_EQ(ball.X, 0);
    ticks(1);
    EXPECT_EQ(ball.X, 30);
}

TEST_F(BallTest, TheSpeedButtonStepsHoldsSwitchesRandomHitsAndDeletes) {
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(ball.pressSpeedButton(0));
        ball.clickSpeedButton();
    }
    EXPECT_EQ(ball.SpeedStep, 5);

    ball.SX = -30;
    ball.SpeedStep = 0;
    // With Ctrl the press leaves the step alone and the click holds the ball: SX 1 and On 0.
    ASSERT_TRUE(ball.pressSpeedButton(BallInstance::kCtrlKey));
    EXPECT_EQ(ball.SpeedStep, 0);
    ball.clickSpeedButton();
    EXPECT_EQ(ball.SpeedStep, 0);
    EXPECT_EQ(ball.SX, 1);
    EXPECT_EQ(balls.Recs[ball.mID].On, 0);
    // Ctrl+Alt turns the ball back on with random hits; Alt alone turns them off and moves the
    // step to 1.
    ball.pressSpeedButton(BallInstance::kCtrlKey | BallInstance::kAltKey);
    ball.clickSpeedButton();
    EXPECT_EQ(balls.Recs[ball.mID].On, -1);
    EXPECT_TRUE(ball.RandomHits);
    ball.pressSpeedButton(BallInstance::kAltKey);
    ball.clickSpeedButton();
    EXPECT_FALSE(ball.RandomHits);
    EXPECT_EQ(ball.SpeedStep, 1);

    // Shift+Ctrl deletes the ball, so the press returns false and Ball-1 leaves the sorted list.
    EXPECT_FALSE(ball.pressSpeedButton(BallInstance::kShiftKey | BallInstance::kCtrlKey));
    EXPECT_EQ(balls.at(0), nullptr);
    EXPECT_FALSE(balls.Recs[0].live());
    EXPECT_LT(lists.findSorted("Ball-1"), 0);
}

TEST_F(BallTest, RandomHitsReportOnlySidesThatWereHit) {
    BallInstance& twin = make<Ball>(TypeId::Ball);
    // Every side the twin reports must be one the plain ball hit. Over 2000 ticks some hits must
    // stay whole and some must lose sides.
    twin.RandomHits = true;
    int hits = 0, kept = 0;
    for (int i = 0; i < 2000; ++i) {
        ticks(1);
        if (ball.Hit == 0) continue;
        ++hits;
        EXPECT_EQ(twin.Hit & ~ball.Hit, 0);
        kept += twin.Hit == ball.Hit;
    }
    EXPECT_GT(hits, 40);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, hits);
}

TEST_F(BallTest, ASnapshotHoldsSizeSpeedStepAndRandomHitsButNotThePlace) {
    timers.SnapshotCount = 2;
    EXPECT_EQ(balls.Recs[0].Shape[127].Setting, 5);
    ball.resize(2000, 1000);
    ball.pressSpeedButton(BallInstance::kAltKey);
    ball.clickSpeedButton();
    lists.PatchStoreAll();
    EXPECT_EQ(balls.Recs[0].Shape[0].Width, 2000);
    EXPECT_EQ(static_cast<std::uint16_t>(balls.Recs[0].Shape[0].Setting), 0x8006);

    ticks(3);
    // Snapshot 1 gets zero width and height and Setting 12, which recall as 1509 by 1500, step 0
    // and no random hits. X keeps the place three ticks at 45 reached.
    balls.Recs[0].Shape[1] = {0, 0, 12};
    timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(ball.Width, 1509);
    EXPECT_EQ(ball.Height, 1500);
    EXPECT_EQ(ball.SpeedStep, 0);
    EXPECT_FALSE(ball.RandomHits);
    EXPECT_EQ(ball.X, 3 * 45);

    timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    // Snapshot 0 brings back the stored width, seen as MaxX 2000 - 310, with step 6 and random
    // hits.
    EXPECT_EQ(ball.MaxX, 2000 - 310);
    EXPECT_EQ(ball.SpeedStep, 6);
    EXPECT_EQ(ball.SX, 45);
    EXPECT_TRUE(ball.RandomHits);
}

TEST_F(BallTest, ARecordHoldsWidthHeightAndSettingSnapshotBySnapshot) {
    BallRecord r;
    r.Shape[1] = {0x0102, 0x0304, 0x0506};
    test::ByteWriter w;
    r.visit(w);
    // Shape entries start at byte 20 and take 6 bytes each, every field low byte first, so
    // Shape[1]'s low bytes land at 26, 28 and 30.
    ASSERT_EQ(w.out.size(), 788u);
    EXPECT_EQ(w.out[20 + 6], 0x02);
    EXPECT_EQ(w.out[20 + 8], 0x04);
    EXPECT_EQ(w.out[20 + 10], 0x06);
}

// Val-1 drives the horizontal speed, Val-2 the vertical.
struct BallCtrlTest : BallTest {
    BallCtrlInstance& ctrl = make<BallCtrl>(TypeId::BallCtrl);

    BallCtrlTest() {
        connectVal(ctrl, BallCtrlInstance::kHorizontal, 1);
        connectVal(ctrl, BallCtrlInstance::kVertical, 2);
    }
};

TEST_F(BallCtrlTest, ItDrivesTheChosenBallOnlyWhenAnInputChanges) {
    set(1, 40);
    // Val-1 at 40 is a change, so the ball gets the speeds ChangeBall(40, 0) gives.
    ticks(1);
    EXPECT_EQ(ball.SX, 44);
    EXPECT_EQ(ball.SY, 0);
    ball.pressSpeedButton(0);
    ball.clickSpeedButton();
    ticks(5);
    EXPECT_EQ(ball.SX, 45) << "unchanged inputs leave the ball's own speed";

    set(2, 0);
    set(1, 0);
    ticks(1);
    EXPECT_EQ(balls.Recs[0].On, 0);
    EXPECT_EQ(ctrl.ShownHit, 0);
}

TEST_F(BallCtrlTest, ItShowsTheLastHitOfTheChosenBall) {
    ticks(40);  // the ball's hit is seen on the next update
    EXPECT_EQ(ctrl.BallOut, 0);
    ticks(1);
    EXPECT_EQ(ctrl.BallOut, 4);
    EXPECT_EQ(ctrl.ShownHit, 4);
    // BallOut drops back after one update while ShownHit keeps the last hit.
    ticks(1);
    EXPECT_EQ(ctrl.BallOut, 0);
    EXPECT_EQ(ctrl.ShownHit, 4);
}

TEST_F(BallCtrlTest, OnlyALiveBallIsDriven) {
    EXPECT_EQ(ctrl.ballChoices(), 1);
    BallInstance& second = make<Ball>(TypeId::Ball);
    EXPECT_EQ(ctrl.ballChoices(), 2);
    ctrl.chooseBall(1);
    // A choice past the list is ignored, leaving Chosen at 1.
    ctrl.chooseBall(2);  // no such entry
    EXPECT_EQ(ctrl.Chosen, 1);
    set(1, 64);
    ticks(1);
    // Only the chosen second ball takes 64; the first keeps its 30.
    EXPECT_EQ(second.SX, 83);
    EXPECT_EQ(ball.SX, 30);

    // With the chosen ball unloaded, and then with Chosen out of range, input changes must not
    // reach the first ball.
    balls.Unload(1);
    set(1, 100);
    ticks(1);
    ctrl.Chosen = 200;  // as a damaged file may hold it
    set(1, 101);
    ticks(1);
    EXPECT_EQ(ball.SX, 30);
}

TEST_F(BallCtrlTest, ASnapshotHoldsTheChosenBall) {
    make<Ball>(TypeId::Ball);
    timers.SnapshotCount = 2;
    ctrl.chooseBall(1);
    lists.PatchStoreAll();
    timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    // Only snapshot 0 was stored with the choice, so snapshot 1 recalls Chosen 0.
    EXPECT_EQ(ctrl.Chosen, 0);
    timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(ctrl.Chosen, 1);
}

}  // namespace
}  // namespace veltmark
