#pragma once
#include <array>
#include <cstdint>

#include "modules/fractals/ListFrame.h"

namespace veltmark {

// Chaos: on each clock edge one iteration of the chosen map, a number in [0, 1) times Scale plus Offset,
// at most 127, written on every step. Seed s takes the map's start and parameters from row s of the
// start-up random table, so a seed replays its sequence. Each map keeps its own state, so switching maps,
// and for Bifurcation and Henon switching seeds, continues where it stopped.
class ChaosInstance final : public ListFrame<ListRecord<5, 256>, 3> {
public:
    using ListFrame::ListFrame;

    enum Input { kClock, kSeed, kReset, kScale, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock: 0 to NZ steps", 0},
        {kSeed, "Seed", " Seed", "Seed 0-127", 1},
        {kReset, "Rst", " Reset", "NZ resets to seed and holds", 2},
        {kScale, "Scale", " Scale", "Scale 0-127", 3, Source::On},
        {kOffset, "Ofst", " Offset", "Added to output", 4},
    };
    enum Map { kBurtShift, kBifurcation, kHenon };
    static constexpr const char* kListItems[] = {"Burt Shift", "Bifurcation", "Henon"};
    static constexpr const char* kListTip = "Select Algorithm";

    bool ArmedFlag = false;     // the clock was 0 since the last step
    bool ResetPending = false;  // a non-zero Reset was seen; the next step starts the map afresh

    struct BurtShiftState {
        std::int32_t R = 0;
        std::array<std::int32_t, 4> M{};
        std::array<bool, 4> b{};
        std::int16_t k = 0;
        bool initialised = false;
        std::int16_t maskSeed = 0;
    } Burt;
    struct BifurcationState {
        double x = 0;
        double r = 0;
        std::int16_t lastSeed = 0;
        std::array<double, 128> savedX{};
    } Bifurcation;
    struct HenonPoint {
        float X = 0, Y = 0, A = 0, B = 0;
    };
    struct HenonState {
        HenonPoint p;
        std::int16_t j = 0;
        std::int16_t lastSeed = 0;
        std::array<HenonPoint, 128> saved{};
    } Henon;

    void UpdateModule() override;

private:
    float BurtShiftStep(int seed);
    float BifurcationStep(int seed);
    float HenonStep(int seed);
    void HenonStart(int seed);
    float T(int n) const { return engine_.ranFunTable.RandomTable[n]; }
};

using Chaos = ModuleType<ChaosInstance>;

}  // namespace veltmark
