/*
 * Each update reads both speed inputs and the chosen Ball's output from the bus. A new output
 * value updates the lamp and the box. A change of either speed is handed once to that Ball's
 * ChangeBall. PatchChange and PatchStore keep the chosen index per snapshot.
 */
#include "modules/clocks/BallCtrl.h"

#include "modules/clocks/Ball.h"

namespace veltmark {

void BallCtrlInstance::UpdateModule() {
    const std::uint8_t h = input(kHorizontal);
    const std::uint8_t v = input(kVertical);
    const std::uint8_t b = chosenBallOutput();
    // ShownHit keeps the last non-zero hit, so the box still shows it after the output falls back
    // to 0.
    if (b != BallOut) {
        BallOut = b;
        if (b > 0) ShownHit = b;
    }
    if (h == LastSpeedX && v == LastSpeedY) return;
    LastSpeedX = h;
    LastSpeedY = v;
    // The last speeds are stored before the Ball is checked, so a change made while no live Ball
    // is chosen is never handed on later.
    if (h + v == 0) ShownHit = 0;
    // Only a live Ball is driven: a chosen slot that is free, or past the Ball slots, is left alone.
    ModuleTypeProcs* balls = engine_.type(TypeId::Ball);
    if (!balls || !balls->HasInstances() || Chosen >= balls->slotCount() || !balls->head(Chosen).live()) return;
    if (auto* ball = dynamic_cast<BallInstance*>(balls->instance(Chosen))) ball->ChangeBall(h, v);
}

std::uint8_t BallCtrlInstance::chosenBallOutput() const {
    const ModuleTypeProcs* balls = engine_.type(TypeId::Ball);
    // A chosen index past the Ball slots reads as no hit.
    if (!balls || Chosen >= balls->slotCount()) return 0;
    return bus_[balls->info().busAddress(Chosen)];
}

void BallCtrlInstance::PatchChange() {
    recallInputs();
    Chosen = rec().Chosen[snapshot()];
}

void BallCtrlInstance::PatchStore() {
    storeInputs();
    rec().Chosen[snapshot()] = Chosen;
}

int BallCtrlInstance::ballChoices() const {
    const ModuleTypeProcs* balls = engine_.type(TypeId::Ball);
    // With no Ball made yet, the list still offers one entry.
    return balls && balls->HasInstances() ? balls->slotCount() : 1;
}

void BallCtrlInstance::chooseBall(int index) {
    if (index >= 0 && index < ballChoices()) Chosen = static_cast<std::uint8_t>(index);
}

}  // namespace veltmark
