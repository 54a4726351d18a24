#pragma once
#include <memory>

namespace veltmark {

// Where the fill operations draw their random integers, so that a test can script the draws.
class FillRandomSource {
public:
    virtual ~FillRandomSource() = default;
    // A uniformly drawn integer from a to b, both ends included; a <= b.
    virtual int between(int a, int b) = 0;
};

// The program's source: one generator seeded from the system at its creation.
std::unique_ptr<FillRandomSource> makeFillRandomSource();

}  // namespace veltmark
