#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "engine/Utilities.h"
#include "modules/TypeList.h"
#include "modules/runs/StageSequencer.h"
#include "modules/steps/StepRecord.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

// A run sequencer of N stages: the stage input's value modulo N picks the stage, and each change of stage
// puts that stage's value on the bus. The values are edited in the fill editor only; they live here between
// a snapshot's recall and its store.
template <int N>
class RunInstance final : public Instance<StepRecord<N>> {
public:
    using Instance<StepRecord<N>>::Instance;
    using FamilyState = veltmark::UpdateSeq;  // the fill editor's hand-over

    enum Input { kStage };
    static constexpr InputDecl kInputs[] = {{kStage, "", " Stage", "Stage Select", 0}};

    std::array<InputLink, 1> In;
    // As the record holds them: a value above 127 from a damaged file is kept, and plays as 127.
    std::array<std::uint8_t, N> StageValues{};
    std::int16_t CurStage = 0;

    // Writes only when the stage changes, so a new instance is silent until its input moves.
    void UpdateModule() override {
        const std::int16_t stage = stageOf<N>(this->read(In[kStage]));
        if (stage == CurStage) return;
        CurStage = stage;
        SendOut();
    }
    void SendOut() override { this->writeOutput(ClampValue(StageValues[CurStage])); }
    // Recalls the connection and values and plays the current stage's value at once, also while off; the
    // stage itself follows the input at the next update.
    void PatchChange() override {
        StepRecord<N>& r = this->rec();
        const int s = this->snapshot();
        this->recallInput(In[kStage], r.In.pos(kStage, s));
        for (int k = 0; k < N; ++k) StageValues[k] = r.value(k, s);
        SendOut();
    }
    void PatchStore() override {
        StepRecord<N>& r = this->rec();
        const int s = this->snapshot();
        this->storeInput(In[kStage], r.In.name(kStage, s), r.In.pos(kStage, s));
        for (int k = 0; k < N; ++k) r.value(k, s) = StageValues[k];
    }
    // Every fill edit plays at once when it touches the current stage.
    void UpdateSeq() override {
        takeFillValues(this->engine_, StageValues);
        SendOut();
    }
    void openFill() override { handToFill(this->engine_, this->info().id, this->mID, StageValues); }
    std::span<InputLink> inputLinks() override { return In; }
};

template <int N>
using Run = ModuleType<RunInstance<N>>;

// The run sequencers, one type per stage count, in the order of the Runs menu.
inline constexpr SizedType kRunSizes[] = {
    {TypeId::Run8, 8},   {TypeId::Run12, 12}, {TypeId::Run16, 16}, {TypeId::Run24, 24},
    {TypeId::Run32, 32}, {TypeId::Run48, 48}, {TypeId::Run64, 64}, {TypeId::Run128, 128},
};

}  // namespace veltmark
