#pragma once
#include <string>

#include "modules/values/ValueFrame.h"

namespace veltmark {

// The knob: turned from position 0 to 127, it puts position x Limit / 127 on the bus, one value per
// snapshot. Limit and label are the same in every snapshot and live in the record's Name.
class ValueInstance final : public ValueFrame<ValueRecord> {
public:
    using ValueFrame::ValueFrame;
    static constexpr Naming kNaming = Naming::Rebuilt;
    static constexpr const char* kDefaultTip = "Right click to change label & limit";

    std::int16_t Limit = values::kMaxLimit;
    float KnobScale = 1.0f;  // Limit / 127, in single precision as the output is computed
    std::int16_t Position = 0;  // the knob position shown
    std::string Tip = kDefaultTip;

    void Form_Load() override;
    void PatchChange() override;
    void PatchStore() override;

    // Turns the knob to a position 0..127 and writes the output it stands for.
    void SetKnob(int position);
    // What the label dialog hands back (unchanged after Cancel): a limit below the output takes the knob
    // to its end, so that the output becomes the limit. The settings are written into the Name either way.
    void applyLabel(const values::ValueLabel& label);
    values::ValueLabel label() const { return {Tip, Limit, {}, 0}; }
};

using Value = ModuleType<ValueInstance>;

}  // namespace veltmark
