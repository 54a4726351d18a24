#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "modules/TypeList.h"
#include "modules/steps/StepRecord.h"

namespace veltmark {

// A step sequencer of N stages: the stage input's value modulo N picks the stage, whose value goes on the
// bus. The panel draws this state and calls the operations below when the user acts.
template <int N>
class StepInstance final : public Instance<StepRecord<N>> {
public:
    using Instance<StepRecord<N>>::Instance;

    enum Input { kStage };
    static constexpr InputDecl kInputs[] = {{kStage, "", " Stage", "Stage Select", 0}};

    std::array<InputLink, 1> In;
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

template <int N>
void StepInstance<N>::UpdateModule() {
    const std::int16_t s = static_cast<std::int16_t>(this->read(In[0]) % N);
    if (s == LastStage) return;
    LastStage = s;
    if (s == CurStage) return;
    CurStage = s;
    SendOut();
}

template <int N>
void StepInstance<N>::SendOut() {
    this->writeOutput(StageValues[CurStage]);
}

template <int N>
void StepInstance<N>::PatchChange() {
    StepRecord<N>& r = this->rec();
    const int s = this->snapshot();
    this->recallInput(In[0], r.In.pos(0, s));
    // A value above 127 can come only from a damaged file; the bus never carries one.
    for (int i = 0; i < N; ++i) StageValues[i] = ClampValue(r.value(i, s));
    SendOut();
}

template <int N>
void StepInstance<N>::PatchStore() {
    StepRecord<N>& r = this->rec();
    const int s = this->snapshot();
    this->storeInput(In[0], r.In.name(0, s), r.In.pos(0, s));
    for (int i = 0; i < N; ++i) r.value(i, s) = StageValues[i];
}

template <int N>
void StepInstance<N>::UpdateSeq() {
    for (int i = 0; i < N; ++i) StageValues[i] = this->engine_.updateSeq.fillValue(i);
    SendOut();
}

template <int N>
std::uint8_t StepInstance<N>::setStageValue(int stage, std::string_view text) {
    const std::uint8_t v = ToValue(text);
    if (stage < 0 || stage >= N) return v;
    StageValues[stage] = v;
    if (stage == CurStage) SendOut();
    return v;
}

template <int N>
void StepInstance<N>::setCurrentStageValue(int value) {
    StageValues[CurStage] = ClampValue(value);
    SendOut();
}

template <int N>
void StepInstance<N>::pickStage(int stage) {
    if (stage < 0 || stage >= N) return;
    CurStage = static_cast<std::int16_t>(stage);
    SendOut();
}

template <int N>
void StepInstance<N>::openFill() {
    this->engine_.updateSeq.openFill(this->info().id, this->mID, StageValues);
}

template <int N>
void StepInstance<N>::closeFill() {
    this->engine_.updateSeq.closeFill(this->info().id);
}

template <int N>
using Step = ModuleType<StepInstance<N>>;

// The step sequencers, one type per stage count; the catalogs and the preview take them from here.
inline constexpr SizedType kStepSizes[] = {
    {TypeId::Step2, 2},   {TypeId::Step4, 4},   {TypeId::Step8, 8},   {TypeId::Step12, 12},
    {TypeId::Step16, 16}, {TypeId::Step24, 24}, {TypeId::Step32, 32},
};

}  // namespace veltmark
