#pragma once
#include <array>
#include <cstdint>

#include "engine/ModuleType.h"

namespace veltmark {

// A Ball panel's size in twips and its speed setting in one snapshot.
struct BallShape {
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    std::int16_t Setting = 0;  // bits 0..14 the speed step; bit 15 set: random hits
};

struct BallRecord : ModuleRecordHead {
    std::array<BallShape, kSnapshots> Shape{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        for (BallShape& s : Shape) {
            io.i16(s.Width);
            io.i16(s.Height);
            io.i16(s.Setting);
        }
    }
};

// A ball bouncing inside its panel: every update it moves by its speeds, and its output is, for that
// update, which sides it hit (1 right, 2 left, 4 bottom, 8 top; a corner the sum), else 0. Held or during
// a reset it waits in the top left corner. The panel draws the ball at X, Y on the display timer.
class BallInstance final : public Instance<BallRecord> {
public:
    using Instance::Instance;

    // A held Ball still parks its ball.
    static constexpr bool kUpdatesWhileOff = true;

    static constexpr int kSpeedSteps = 12;
    static constexpr std::array<std::int16_t, kSpeedSteps> kSpeeds = {1, 3, 5, 10, 15, 30, 45, 60, 75, 90, 120, 210};
    static constexpr std::int32_t kBallSize = 210;  // twips, both ways
    // The keys held on a press of the speed button, as bits.
    static constexpr int kShiftKey = 1;
    static constexpr int kCtrlKey = 2;
    static constexpr int kAltKey = 4;

    float X = 0;  // the ball's left and top inside the panel, in twips
    float Y = 0;
    float SX = 0;  // twips per update; the sign is the direction (right, down)
    float SY = 0;
    std::int32_t Width = 0;  // the panel's size in twips
    std::int32_t Height = 0;
    float MaxX = 0;  // the furthest right and down the ball goes
    float MaxY = 0;
    std::int16_t SpeedStep = 0;  // 0..11; the panel shows it + 1
    bool RandomHits = false;     // each bit of a hit survives a random draw; the ball is yellow, else red
    std::uint8_t Hit = 0;        // the output
    bool Running = false;        // moving, not parked in the corner

    // Panel 1590 x 1500, speed step 5 (30 twips per update both ways).
    void Form_Load() override;
    // Panel 1590 x 1500 and speed step 5 in every snapshot.
    void SetSnapshotDefaults() override;
    void UpdateModule() override;
    // Recalls size, speed step and random hits; the ball's place and run go on.
    void PatchChange() override;
    void PatchStore() override;

    // Ball Ctrl's speeds (0..127 each): sets both speeds, keeping the directions, and labels them with the
    // nearest speed step; both 0 hold the ball, anything else releases it.
    void ChangeBall(std::int16_t speedx, std::int16_t speedy);
    // The panel's new size; the ball's limits follow.
    void resize(std::int32_t width, std::int32_t height);
    // A press of the speed button with the keys held (kShiftKey, kCtrlKey, kAltKey): Shift deletes the Ball
    // and nothing else happens; Ctrl holds or releases it and keeps the speed step through the click that
    // follows; Alt switches random hits. Returns false when the Ball was deleted: the instance is gone.
    bool pressSpeedButton(int keys);
    // The click that ends the press: the next speed step, both speeds positive (right and down).
    void clickSpeedButton();

private:
    void moveBall();
    void takeSpeedStep();

    bool keepStepOnClick_ = false;
};

using Ball = ModuleType<BallInstance>;

}  // namespace veltmark
