#pragma once
#include <string>

#include "modules/values/ValueFrame.h"

namespace veltmark {

// A value stepped up and down between 0 and Limit, one per snapshot; the panel shows the instance number
// and the value ("12:   7").
class NumberInstance final : public ValueFrame<ValueRecord> {
public:
    using ValueFrame::ValueFrame;
    static constexpr Naming kNaming = Naming::Rebuilt;
    static constexpr const char* kDefaultTip = "Right click to change label & limit, or to delete";

    std::uint8_t NumValue = 0;
    std::int16_t Limit = values::kMaxLimit;
    std::string Tip = kDefaultTip;

    void Form_Load() override;
    void PatchChange() override;
    void PatchStore() override { rec().Values[snapshot()] = NumValue; }

    // The up-down stepped to a value 0..Limit.
    void setValue(int value);
    // The instance number and the value right-aligned in three characters.
    std::string caption() const;
    // See ValueInstance::applyLabel.
    void applyLabel(const values::ValueLabel& label);
    values::ValueLabel label() const { return {Tip, Limit, {}, 0}; }
};

using Number = ModuleType<NumberInstance>;

}  // namespace veltmark
