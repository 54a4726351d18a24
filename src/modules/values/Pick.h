#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "modules/steps/UpdateSeq.h"
#include "modules/values/ValueFrame.h"

namespace veltmark {

// The record of a picker of N buttons: N values and the chosen button per snapshot. The reserved texts are
// read by nothing and written back as loaded.
template <int N>
struct PickRecord : ModuleRecordHead {
    std::string ReservedText;
    std::array<std::string, N> ReservedTexts{};
    std::array<std::uint8_t, N * kSnapshots> Values{};  // button b of snapshot s at s * N + b
    std::array<std::uint8_t, kSnapshots> Selected{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.str(ReservedText);
        io.strings(ReservedTexts);
        io.u8s(Values);
        io.u8s(Selected);
    }
};

// A picker: N buttons, each holding a value; the chosen button's value is the output. Clicks, the up-down
// and the fill editor change the live values only; a snapshot store keeps them, a recall replaces them.
template <int N>
class PickInstance final : public ValueFrame<PickRecord<N>> {
public:
    using ValueFrame<PickRecord<N>>::ValueFrame;
    static constexpr int kButtons = N;

    std::array<std::uint8_t, N> LiveValues{};
    int LiveSelected = 0;
    int OutValue = 0;

    // A click on button i, also on the chosen one: chooses it and sends its value again.
    void choose(int i) {
        if (i < 0 || i >= N) return;
        LiveSelected = i;
        SendOut();
    }
    // The up-down: the chosen button's value.
    void setChosenValue(int value) {
        LiveValues[LiveSelected] = static_cast<std::uint8_t>(std::clamp(value, 0, 127));
        SendOut();
    }

    // Values reach the bus as their low seven bits: a file from elsewhere may hold any byte.
    void SendOut() override {
        OutValue = LiveValues[LiveSelected] & 127;
        this->send(static_cast<std::uint8_t>(OutValue));
    }

    void PatchChange() override {
        const int s = this->snapshot();
        for (int b = 0; b < N; ++b) LiveValues[b] = this->rec().Values[s * N + b];
        const int selected = this->rec().Selected[s];
        LiveSelected = selected < N ? selected : 0;
        SendOut();
    }
    void PatchStore() override {
        const int s = this->snapshot();
        for (int b = 0; b < N; ++b) this->rec().Values[s * N + b] = LiveValues[b];
        this->rec().Selected[s] = static_cast<std::uint8_t>(LiveSelected);
    }

    void openFill() override { this->engine_.template state<veltmark::UpdateSeq>().openFill(this->info().id, this->mID, LiveValues); }
    void UpdateSeq() override {
        const veltmark::UpdateSeq& seq = this->engine_.template state<veltmark::UpdateSeq>();
        for (int b = 0; b < N; ++b) LiveValues[b] = seq.fillValue(b);
        SendOut();
    }
};

using Pick04 = ModuleType<PickInstance<4>>;
using Pick08 = ModuleType<PickInstance<8>>;
using Pick16 = ModuleType<PickInstance<16>>;
using Pick24 = ModuleType<PickInstance<24>>;

}  // namespace veltmark
