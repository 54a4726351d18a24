/*
 * Implements the mixer's snapshots and sliders: each slider's percentage is stored per snapshot,
 * and takeFactor turns it into the float factor that UpdateModule's mix reads.
 */
#include "modules/process/Mixer.h"

#include <algorithm>

namespace veltmark {

void MixerInstance::SetSnapshotDefaults() {
    // Only the mix slider is set, to 100, in each snapshot.
    for (int s = 0; s < kSnapshots; ++s) rec().slider(kMix, s) = kFullMix;
}

void MixerInstance::PatchChange() {
    recallInputs();
    for (int k = 0; k < kMixerSliders; ++k) {
        Sliders[k] = rec().slider(k, snapshot());
        takeFactor(k);
    }
}

void MixerInstance::PatchStore() {
    storeInputs();
    for (int k = 0; k < kMixerSliders; ++k) rec().slider(k, snapshot()) = Sliders[k];
}

void MixerInstance::UpdateModule() {
    std::array<std::uint8_t, kMixerInputs> in{};
    for (int k = 0; k < kMixerInputs; ++k) in[k] = input(k);
    sendOnChange(process::mixed(in, levels_, mix_));
}

void MixerInstance::moveSlider(int k, int percent) {
    // An index outside the five sliders is ignored.
    if (k < 0 || k >= kMixerSliders) return;
    // Clamped to 0..100, so 150 is stored as 100.
    Sliders[k] = static_cast<std::uint8_t>(std::clamp(percent, 0, static_cast<int>(process::kMixMaxPercent)));
    takeFactor(k);
    engine_.utilities.SetModified(true);
}

// Slider kMix feeds mix_; the others feed their input's level.
void MixerInstance::takeFactor(int k) {
    const float f = process::mixFactor(Sliders[k]);
    if (k == kMix)
        mix_ = f;
    else
        levels_[k] = f;
}

}  // namespace veltmark
