/*
 * Supplies the program's random integers from a Mersenne Twister seeded once from
 * std::random_device, drawing each value with a fresh uniform distribution over a..b.
 */
#include "modules/steps/FillRandomSource.h"

#include <random>

namespace veltmark {
namespace {

class SeededFillRandom final : public FillRandomSource {
public:
    SeededFillRandom() : generator_(std::random_device{}()) {}
    int between(int a, int b) override { return std::uniform_int_distribution<int>(a, b)(generator_); }

private:
    std::mt19937 generator_;
};

}  // namespace

std::unique_ptr<FillRandomSource> makeFillRandomSource() { return std::make_unique<SeededFillRandom>(); }

}  // namespace veltmark
