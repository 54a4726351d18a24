#pragma once
#include <QSlider>
#include <array>

#include "modules/process/Mixer.h"
#include "modules/process/frmProcessFace.h"

namespace veltmark {

// Mixer's panel: each input with its level slider beside it, and the mix slider below them.
class frmMixer final : public InputColumnPanel<MixerInstance> {
public:
    frmMixer(Desktop& desktop, TypeId type, int index);

    // Slider k, MixerInstance::kMix for the mix.
    QSlider* slider(int k) const { return sliders_[k]; }

protected:
    void read(MixerInstance& mixer) override;
    void showInstance() override;

private:
    std::array<QSlider*, kMixerSliders> sliders_{};
    std::array<int, kMixerSliders> shown_{0, 0, 0, 0, MixerInstance::kFullMix};
};

}  // namespace veltmark
