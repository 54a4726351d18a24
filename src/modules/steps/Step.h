#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/ModuleType.h"
#include "modules/steps/StepRecord.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

// A step sequencer of N stages: the stage input's value modulo N picks the stage, whose value goes on the
// bus. The panel draws this state and calls the operations below when the user acts.
template <int N>
class StepInstance final : public Instance<StepRecord<N>> {
public:
    using Instance<StepRecord<N>>::Instance;
    using FamilyState = veltmark::UpdateSeq;  // the fill editor's hand-over

    std::array<InputLink, 1> In;                 // "Stage Select"
    std::array<std::uint8_t, N> StageValues{};   // the values played and edited; 0..127
    std::int16_t CurStage = 0;                   // the stage on the bus; its lamp is lit
    std::int16_t LastStage = 0;                  // the stage last taken from the input

    // The stage follows changes of the input's stage only, so a stage picked by hand holds until then.
    void UpdateModule() override;
    // Puts the current stage's value on the bus.
    void SendOut() override;
    // Recalls the current snapshot's connection and values; the current stage stays.
    void PatchChange() override;
    void PatchStore() override;
    // Takes back the fill editor's values for the N stages.
    void UpdateSeq() override;
    std::span<InputLink> inputLinks() override { return In; }

    // Typed text into a stage's box; returns the value used, which the box then shows ("300" gives 127).
    std::uint8_t setStageValue(int stage, std::string_view text);
    // The up-down: a new value for the current stage.
    void setCurrentStageValue(int value);
    // A mouse press in a stage's box makes it current.
    void pickStage(int stage);
    // Around the modal showing of the fill editor: hands the values over, and ends the hand-over.
    void openFill() override;
    void closeFill();
};

extern template class StepInstance<2>;
extern template class StepInstance<4>;
extern template class StepInstance<8>;
extern template class StepInstance<12>;
extern template class StepInstance<16>;
extern template class StepInstance<24>;
extern template class StepInstance<32>;

// The members differ in their stage count only.
using Step2 = ModuleType<StepInstance<2>>;
using Step4 = ModuleType<StepInstance<4>>;
using Step8 = ModuleType<StepInstance<8>>;
using Step12 = ModuleType<StepInstance<12>>;
using Step16 = ModuleType<StepInstance<16>>;
using Step24 = ModuleType<StepInstance<24>>;
using Step32 = ModuleType<StepInstance<32>>;

}  // namespace veltmark
