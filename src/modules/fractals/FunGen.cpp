/*
 * Each update reads Step, Length and Scale and takes one of two paths. The random functions index
 * a table, while the shaped ones turn Step into a 0..127 phase and scale the waveform's value.
 */
#include "modules/fractals/FunGen.h"

#include <algorithm>

#include "engine/BasicMath.h"

namespace veltmark {

// Products of a whole input and a single are exact in double, so only the rounding rounds.
void FunGenInstance::UpdateModule() {
    const int length = input(kLength), scale = input(kScale), step = input(kStep);
    const RanFunTable& tables = engine_.ranFunTable;
    const int function = chosen();
    int out = 0;
    if (function == kRandom || function == kSmoothRandom) {
        const std::vector<float>& table = function == kRandom ? tables.RandomTable : tables.SmoothRandomTable;
        const float t = table[(length * 128 + step) & (kRandomTableSize - 1)];
        out = std::min(basic::toInteger(static_cast<double>(scale) * t) + input(kOffset), 127);
    } else if (length != 0) {
        // LastLength and LastScale start at 0, and length 0 never reaches here, so the first call
        // always computes StepFactor; Scale 0 keeps ScaleFactor at its starting 0.
        if (length != LastLength) {
            LastLength = static_cast<std::uint8_t>(length);
            StepFactor = static_cast<float>(127.0 / length);
        }
        if (scale != LastScale) {
            LastScale = static_cast<std::uint8_t>(scale);
            ScaleFactor = static_cast<float>(scale / 127.0);
        }
        // Length 64, Step 10: 10 x 1.984375 = 19.84 before rounding; the cap holds a Step beyond
        // Length at 127.
        const int phase = std::min<int>(basic::toInteger(static_cast<double>(step) * StepFactor), 127);
        int w = 0;
        switch (function) {
        case kSine: w = tables.SineTable[phase]; break;
        case kTriangle: w = tables.FoldTable[phase]; break;
        case kRampUp: w = phase; break;
        default: w = 127 - phase; break;
        }
        out = std::min(basic::toInteger(static_cast<double>(w) * ScaleFactor) + input(kOffset), 127);
    }
    sendOnChange(static_cast<std::uint8_t>(out));
}

}  // namespace veltmark
