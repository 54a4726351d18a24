#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace veltmark {

class ModLists;

// The panel options that every module panel reads, and the placement and knob arithmetic that every panel
// shares. The options are engine state (read and written with the engine lock); the arithmetic is pure.
struct Xtras {
    // Set by the Options window; the defaults are those of a first start without stored settings.
    bool GridSnapOn = true;    // "Auto Align": a dropped panel snaps to the 8-pixel grid
    bool LockModules = false;  // "Lock Modules": panels refuse to move and to change their inputs

    // The matrix modules' frozen flags, one byte per matrix instance index: the matrices set bits, the
    // Test module reads them. Never saved; zero at start.
    std::array<std::uint8_t, 128> MatrixFrozen{};

    // The knob pictures: one cell is 23 pixels square, 345 twips, the unit of the knob mouse arithmetic.
    static constexpr std::int16_t KnobPixels = 23;
    static constexpr std::int16_t KnobSize = 345;
    static constexpr int KnobStyles = 3;      // picture sets a knob panel can step through
    static constexpr int KnobSetDefault = 2;  // the set of the panels with a fixed look

    // A position in twips moved to the nearest multiple of 8 pixels (120 twips); 4 pixels past a line go
    // up. Both divisions truncate toward zero, so small negative positions come to 0.
    static std::int32_t SnapLeftToGrid(std::int32_t twips);
    static std::int32_t SnapTopToGrid(std::int32_t twips);

    // (x + 160) And 127 in 16 bits: turns the raw dial reading, which starts at the left, into values
    // 0..127 with both ends at the bottom.
    static std::int16_t WrapKnobValue(std::int16_t x);
    // The angle of (dx, dy) around the knob centre, y growing downward; dy 0 counts as 1e-9.
    static float KnobAngle(double dx, double dy);

    // The knob cell a press fixed: its column and row in the panel's knob picture and its centre, which
    // a drag keeps using. Coordinates are in twips of the knob picture, in single precision.
    struct KnobCell {
        std::int16_t KnobCol = 0;
        std::int16_t KnobRow = 0;
        float KnobCentreX = 0;
        float KnobCentreY = 0;
    };
    // The value 0..127 under the mouse on a press: fixes the cell's centre, then reads the dial.
    static std::int16_t KnobValueFromMouse(KnobCell& cell, float x, float y);
    // The same for the panels with one row of knobs: the row is 0.
    static std::int16_t KnobValueFromMouseRow0(KnobCell& cell, float x, float y);
    // The value while dragging, around the centre the press fixed.
    static std::int16_t KnobValueFromDrag(const KnobCell& cell, float x, float y);

    // The page a panel dropped at this place (twips) moves to while page flip is on: West when its left is
    // below 0, North when its top is, East when its right edge reaches the right edge of the desktop, South
    // when its bottom edge reaches the bottom; nothing when it lies inside.
    static std::optional<std::int16_t> EdgePageFor(const ModLists& lists, std::int32_t left, std::int32_t top,
                                                   std::int32_t width, std::int32_t height);
};

}  // namespace veltmark
