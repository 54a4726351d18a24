#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "modules/process/ProcessMath.h"

namespace veltmark {

inline constexpr int kMixerInputs = 4;
// Per snapshot the four input levels, then the mix, in percent.
inline constexpr int kMixerSliders = kMixerInputs + 1;

struct MixerRecord : InputsRecord<kMixerInputs> {
    std::array<std::uint8_t, kMixerSliders * kSnapshots> MixLevels{};

    std::uint8_t& slider(int k, int s) { return MixLevels[kMixerSliders * s + k]; }
    std::uint8_t slider(int k, int s) const { return MixLevels[kMixerSliders * s + k]; }

    template <class IO>
    void visit(IO& io) {
        InputsRecord<kMixerInputs>::visit(io);
        io.u8s(MixLevels);
    }
};

// Adds its four inputs, each weighted by its level slider, and scales the sum by the mix slider. The output
// follows a slider at the next update.
class MixerInstance final : public InputFrame<MixerRecord> {
public:
    using InputFrame::InputFrame;

    static constexpr InputDecl kInputs[] = {
        {0, "", " Input 1", "Input to be mixed", 0},
        {1, "", " Input 2", "Input to be mixed", 1},
        {2, "", " Input 3", "Input to be mixed", 2},
        {3, "", " Input 4", "Input to be mixed", 3},
    };
    static constexpr int kMix = kMixerInputs;  // the mix among the sliders
    static constexpr std::uint8_t kFullMix = 100;

    // The sliders as the record stores them: a byte above 100 from a foreign file stays as it is and acts
    // as 100.
    std::array<std::uint8_t, kMixerSliders> Sliders{0, 0, 0, 0, kFullMix};

    void SetSnapshotDefaults() override;
    void PatchChange() override;
    void PatchStore() override;
    void UpdateModule() override;

    // The user moved slider k (kMix for the mix) to this percentage.
    void moveSlider(int k, int percent);

private:
    void takeFactor(int k);

    std::array<float, kMixerInputs> levels_{};
    float mix_ = 1.0f;
};

using Mixer = ModuleType<MixerInstance>;

}  // namespace veltmark
