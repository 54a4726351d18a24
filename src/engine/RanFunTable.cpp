#include "engine/RanFunTable.h"

#include <cmath>
#include <numbers>

#include "engine/BasicMath.h"
#include "engine/Engine.h"

namespace veltmark {
namespace {

constexpr float kMinStep = 0.02f;   // neighbours differ by more than this
constexpr float kMaxDrift = 0.2f;   // a smooth value stays closer than this to the recent mean
constexpr int kDiscardedDraws = 101;

std::uint8_t scaled(float r, std::uint8_t range) {
    return static_cast<std::uint8_t>(basic::toInteger(static_cast<float>(range) * r));
}

}  // namespace

RanFunTable::RanFunTable(Engine& engine)
    : RandomTable(kRandomTableSize), SmoothRandomTable(kRandomTableSize), engine_(engine) {}

void RanFunTable::InitFunctionTables() {
    BuildRandomTables();
    const double step = 1.0 / 128 * 180;
    const double radiansPerDegree = std::numbers::pi / 180;
    for (int i = 0; i < 128; ++i) {
        const double x = (i * step) * radiansPerDegree;
        SineTable[i] = static_cast<std::uint8_t>(std::floor(std::sin(x) * 127));
    }
    for (int i = 0; i < 64; ++i) {
        FoldTable[i] = static_cast<std::uint8_t>(2 * i);
        FoldTable[127 - i] = static_cast<std::uint8_t>(2 * i + 1);
    }
}

void RanFunTable::BuildRandomTables() {
    UniformRandom& rnd = engine_.rnd;
    const std::int16_t seed = engine_.timers.RanSeed;
    const float argument = static_cast<float>(basic::wrap16(seed + 1)) * -0.066f;
    // A negative argument restarts the generator from the seed alone. Seeds of -1 and below and 32767 give
    // none, and would carry on from whatever was drawn before, so they restart from the seed itself.
    if (!(argument < 0)) rnd.randomize(seed);
    const float r = argument < 0 ? rnd.draw(argument) : rnd.draw();
    rnd.randomize(r);
    float prev = 0;
    for (int i = 0; i < kDiscardedDraws; ++i) prev = rnd.draw();
    for (float& value : RandomTable) prev = value = drawAwayFrom(prev);
    fillSmooth(SmoothRandomTable, prev);
}

float RanFunTable::drawAwayFrom(float prev) {
    float r;
    do r = engine_.rnd.draw();
    while (!(std::fabs(r - prev) > kMinStep));
    return r;
}

void RanFunTable::fillSmooth(std::span<float> values, float ref) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The first values follow the one before; from the sixth on, the mean of the four before.
        if (i > 4) ref = ((values[i - 4] + values[i - 3]) + (values[i - 2] + values[i - 1])) * 0.25f;
        float r, d;
        do {
            r = engine_.rnd.draw();
            d = std::fabs(r - ref);
        } while (!(d < kMaxDrift && d > kMinStep));
        values[i] = ref = r;
    }
}

void RanFunTable::FillSmoothRandomBytes(std::span<std::uint8_t> bytes, std::uint8_t range) {
    std::vector<float> work(bytes.size());
    fillSmooth(work, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = scaled(work[i], range);
}

void RanFunTable::FillRandomBytes(std::span<std::uint8_t> bytes, std::uint8_t range) {
    float prev = 0;
    for (std::uint8_t& b : bytes) b = scaled(prev = drawAwayFrom(prev), range);
}

}  // namespace veltmark
