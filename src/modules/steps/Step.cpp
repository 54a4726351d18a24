/*
 * Defines the step sequencer's engine hooks and panel operations and instantiates them for the
 * seven stage counts. Every path that changes the current stage or its value ends in SendOut, so
 * the bus holds the current stage's value. PatchChange and PatchStore move the stage input's link
 * and the N values between the instance and the current snapshot's part of the record. openFill
 * and closeFill bracket a fill editor session through the engine's UpdateSeq state, and UpdateSeq
 * takes the edited values back during it.
 */
#include "modules/steps/Step.h"

#include "engine/Engine.h"

namespace veltmark {

template <int N>
void StepInstance<N>::UpdateModule() {
    // With 8 stages an input of 11 selects stage 3.
    const std::int16_t s = static_cast<std::int16_t>(this->read(In[0]) % N);
    // LastStage keeps a hand-picked stage: with the input held at 3 and stage 5 picked, each
    // update returns here until the input moves.
    if (s == LastStage) return;
    LastStage = s;
    // An input moving onto the stage already current sends nothing.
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
    // fillValue masks each byte to 0..127 before it is stored.
    for (int i = 0; i < N; ++i) StageValues[i] = this->engine_.template state<veltmark::UpdateSeq>().fillValue(i);
    SendOut();
}

template <int N>
std::uint8_t StepInstance<N>::setStageValue(int stage, std::string_view text) {
    const std::uint8_t v = ToValue(text);
    // The parsed value is returned even for a stage outside 0..N-1, so the box still shows it.
    if (stage < 0 || stage >= N) return v;
    StageValues[stage] = v;
    // A stage other than the current one changes only its stored value.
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
    // The type id and instance index become the owner that ReturnFillValues later serves; the N
    // values are copied into the shared buffer.
    this->engine_.template state<veltmark::UpdateSeq>().openFill(this->info().id, this->mID, StageValues);
}

template <int N>
void StepInstance<N>::closeFill() {
    this->engine_.template state<veltmark::UpdateSeq>().closeFill(this->info().id);
}

template class StepInstance<2>;
template class StepInstance<4>;
template class StepInstance<8>;
template class StepInstance<12>;
template class StepInstance<16>;
template class StepInstance<24>;
template class StepInstance<32>;

}  // namespace veltmark
