#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "modules/process/ProcessMath.h"

namespace veltmark {

struct LevelRecord : InputsRecord<1> {
    // Per snapshot a pair: the level knob in percent (0..127), then the offset (-64..63).
    std::array<std::int16_t, 2 * kSnapshots> Levels{};

    std::int16_t& percent(int s) { return Levels[2 * s]; }
    std::int16_t& offset(int s) { return Levels[2 * s + 1]; }
    std::int16_t percent(int s) const { return Levels[2 * s]; }
    std::int16_t offset(int s) const { return Levels[2 * s + 1]; }

    template <class IO>
    void visit(IO& io) {
        InputsRecord<1>::visit(io);
        io.i16s(Levels);
    }
};

// Scales its input by the level knob and adds the offset knob. A knob turn or a snapshot recall writes the
// output at once, enabled or not, so the knobs are heard while they move.
class LevelInstance final : public InputFrame<LevelRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue };
    static constexpr InputDecl kInputs[] = {{kValue, "Value", " Input", "Value to be adjusted", 0}};

    static constexpr int kFullLevel = 100;
    static constexpr int kHalfLevel = 50;
    // The offset knob turns 0..127 for the offsets -64..63.
    static constexpr int kOffsetZero = 64;
    static constexpr int kOffsetKnobTop = 127;

    std::int16_t Percent = kFullLevel;
    std::int16_t Offset = 0;

    void SetSnapshotDefaults() override;
    void PatchChange() override;
    void PatchStore() override;
    void UpdateModule() override;

    // The user turned a knob to this value (the offset knob's 0..127).
    void turnLevel(int percent);
    void turnOffset(int knob);
    int offsetKnob() const { return Offset + kOffsetZero; }

private:
    std::uint8_t result() const;
    void applyLevel();

    float factor_ = 1.0f;
};

using Level = ModuleType<LevelInstance>;

}  // namespace veltmark
