#include "modules/clocks/Ball.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/BasicMath.h"
#include "engine/Engine.h"

namespace veltmark {
namespace {

constexpr std::int16_t kDefaultWidth = 1590;
constexpr std::int16_t kDefaultHeight = 1500;
// A snapshot that stored no width opens this wide.
constexpr std::int16_t kUnstoredWidth = 1509;
constexpr std::int16_t kDefaultStep = 5;
constexpr std::int32_t kMargin = 100;  // twips kept free right of and below the ball
constexpr std::int16_t kRandomHitsBit = std::numeric_limits<std::int16_t>::min();  // bit 15 of Setting
constexpr std::int16_t kStepBits = 0x7FFF;

constexpr std::uint8_t kHitRight = 1;
constexpr std::uint8_t kHitLeft = 2;
constexpr std::uint8_t kHitBottom = 4;
constexpr std::uint8_t kHitTop = 8;

// Ball Ctrl's average speed, from this value up, is labelled with this speed step; below the last, step 0.
constexpr struct {
    int from;
    std::int16_t step;
} kStepOfSpeed[] = {{121, 11}, {91, 10}, {76, 9}, {61, 8}, {46, 7}, {31, 6}, {16, 5}, {11, 4}, {6, 3}, {4, 2}, {2, 1}};

// Ball Ctrl's speeds from this value up move faster by this factor; below the last, as they are.
constexpr struct {
    int from;
    double factor;
} kSpeedBoost[] = {{121, 1.9}, {91, 1.7}, {76, 1.5}, {61, 1.3}, {46, 1.2}, {31, 1.1}};

std::int16_t stepOfSpeed(int speed) {
    for (const auto& row : kStepOfSpeed)
        if (speed >= row.from) return row.step;
    return 0;
}

float boosted(int speed) {
    for (const auto& row : kSpeedBoost)
        if (speed >= row.from) return basic::toInteger(speed * row.factor);
    return static_cast<float>(speed);
}

std::int16_t toTwips16(std::int32_t twips) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(twips, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void BallInstance::Form_Load() {
    SpeedStep = kDefaultStep;
    takeSpeedStep();
    resize(kDefaultWidth, kDefaultHeight);
}

void BallInstance::SetSnapshotDefaults() {
    rec().Shape.fill(BallShape{kDefaultWidth, kDefaultHeight, kDefaultStep});
}

void BallInstance::UpdateModule() {
    if (rec().On == 0 || engine_.timers.ResetPending) {
        if (Running) {
            Running = false;
            X = Y = 0;
            SX = std::abs(SX);
            SY = std::abs(SY);
            Hit = 0;
        }
    } else {
        Running = true;
        moveBall();
    }
    writeOutput(Hit);
}

void BallInstance::moveBall() {
    Hit = 0;
    // A ball that overshoots a side is put on it, not reflected by the overshoot; reaching a side exactly
    // is no hit yet.
    X += SX;
    if (X > MaxX) {
        X = MaxX;
        SX = -SX;
        Hit = kHitRight;
    } else if (X < 0) {
        X = 0;
        SX = -SX;
        Hit = kHitLeft;
    }
    Y += SY;
    if (Y > MaxY) {
        Y = MaxY;
        SY = -SY;
        Hit |= kHitBottom;
    } else if (Y < 0) {
        Y = 0;
        SY = -SY;
        Hit |= kHitTop;
    }
    if (RandomHits) Hit &= static_cast<std::uint8_t>(engine_.rnd.draw() * 256);
}

void BallInstance::PatchChange() {
    const BallShape& shape = rec().Shape[snapshot()];
    SpeedStep = static_cast<std::int16_t>((shape.Setting & kStepBits) % kSpeedSteps);
    RandomHits = (shape.Setting & kRandomHitsBit) != 0;
    takeSpeedStep();
    resize(shape.Width == 0 ? kUnstoredWidth : shape.Width, shape.Height == 0 ? kDefaultHeight : shape.Height);
}

void BallInstance::PatchStore() {
    BallShape& shape = rec().Shape[snapshot()];
    shape.Width = toTwips16(Width);
    shape.Height = toTwips16(Height);
    shape.Setting = static_cast<std::int16_t>(SpeedStep | (RandomHits ? kRandomHitsBit : 0));
}

void BallInstance::ChangeBall(std::int16_t speedx, std::int16_t speedy) {
    SpeedStep = stepOfSpeed(basic::toInteger((speedx + speedy) / 2.0));
    // The ball keeps its directions.
    SX = SX < 0 ? -boosted(speedx) : boosted(speedx);
    SY = SY < 0 ? -boosted(speedy) : boosted(speedy);
    rec().On = speedx + speedy > 0 ? -1 : 0;
}

void BallInstance::resize(std::int32_t width, std::int32_t height) {
    Width = width;
    Height = height;
    // A panel too small for the ball gives a negative limit: the ball then hits a side on every update.
    MaxX = static_cast<float>(width - kBallSize - kMargin);
    MaxY = static_cast<float>(height - kBallSize - kMargin);
}

bool BallInstance::pressSpeedButton(int keys) {
    if (keys & kShiftKey) {
        engine_.type(info().id)->Unload(mID);
        return false;
    }
    keepStepOnClick_ = (keys & kCtrlKey) != 0;
    if (keepStepOnClick_) rec().On = rec().On == 0 ? -1 : 0;
    if (keys & kAltKey) RandomHits = !RandomHits;
    return true;
}

void BallInstance::clickSpeedButton() {
    if (!keepStepOnClick_) SpeedStep = static_cast<std::int16_t>((SpeedStep + 1) % kSpeedSteps);
    keepStepOnClick_ = false;
    takeSpeedStep();
}

void BallInstance::takeSpeedStep() { SX = SY = kSpeeds[SpeedStep]; }

}  // namespace veltmark
