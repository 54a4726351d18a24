#pragma once
#include <string>

#include "modules/values/ValueFrame.h"

namespace veltmark {

// A slider from 0 to its limit, horizontal (Bar) or vertical (VBar); the position is the output, one per
// snapshot. Limit, bar colour and label are the same in every snapshot and live in the record's Name.
class BarInstance final : public ValueFrame<ValueRecord> {
public:
    using ValueFrame::ValueFrame;
    static constexpr Naming kNaming = Naming::Rebuilt;
    static constexpr const char* kDefaultTip = "Right click to change label & limit, or to delete";
    // The slider's own bar colour: the system's highlight colour.
    static constexpr std::int32_t kDefaultColor = static_cast<std::int32_t>(0x8000000DU);

    std::int16_t Limit = values::kMaxLimit;
    std::int32_t Color = kDefaultColor;
    std::int16_t Position = 0;
    std::string Tip = kDefaultTip;

    void Form_Load() override;
    void PatchChange() override;
    void PatchStore() override { rec().Values[snapshot()] = static_cast<std::uint8_t>(Position); }

    // The slider moved to a position 0..Limit.
    void setPosition(int position);
    // See ValueInstance::applyLabel; a limit below the position takes the slider to the limit.
    void applyLabel(const values::ValueLabel& label);
    values::ValueLabel label() const { return {Tip, Limit, {}, Color}; }
};

// Bar and VBar differ only in their registry rows and the panel's orientation.
using Bar = ModuleType<BarInstance>;
using VBar = ModuleType<BarInstance>;

}  // namespace veltmark
