#pragma once
#include <string>

#include "modules/values/ValueFrame.h"

namespace veltmark {

// The record of Strobe: the head alone, whose Name holds the label settings.
struct StrobeRecord : ModuleRecordHead {
    template <class IO>
    void visit(IO& io) {
        visitHead(io);
    }
};

// A momentary button: a left click sends the strobe value for exactly one tick, then 0. The strobe value is
// the face text where that is a number from 1 to 127, else 127. Nothing is kept per snapshot.
class StrobeInstance final : public ValueFrame<StrobeRecord> {
public:
    using ValueFrame::ValueFrame;
    static constexpr Naming kNaming = Naming::Rebuilt;
    // A pulse started is a pulse finished, also when the instance was turned off meanwhile.
    static constexpr bool kUpdatesWhileOff = true;
    static constexpr const char* kDefaultTip = "Right click to change label & color";
    static constexpr int kFaceWidth = 8;
    // The button's design face: the system's button face colour.
    static constexpr std::int32_t kDefaultColor = static_cast<std::int32_t>(0x8000000FU);

    enum Pulse : std::uint8_t { kIdle, kArmed, kSent };
    std::uint8_t PulseState = kIdle;
    std::string Face;
    std::int32_t Color = kDefaultColor;
    std::string Tip = kDefaultTip;

    void Form_Load() override;
    void PatchChange() override {}
    void PatchStore() override {}
    void UpdateModule() override;

    void click() { PulseState = kArmed; }
    // The face text is read at the tick, not at the click.
    std::uint8_t strobeValue() const;
    // See ValueInstance::applyLabel.
    void applyLabel(const values::ValueLabel& label);
    values::ValueLabel label() const { return {Tip, values::kMaxLimit, Face, Color}; }
};

using Strobe = ModuleType<StrobeInstance>;

}  // namespace veltmark
