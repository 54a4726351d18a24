/*
 * Checks UniformRandom's reseeding rules and that its draws spread evenly over [0, 1).
 */
#include <gtest/gtest.h>

#include "platform/UniformRandom.h"

namespace veltmark {
namespace {

TEST(UniformRandomTest, ANegativeArgumentRestartsFromItAloneAndZeroRepeatsTheLastValue) {
    UniformRandom a, b;
    b.draw();
    b.draw();
    // b has drawn twice and a not at all, yet both give the same value after the same negative
    // argument and stay in step after it.
    const float first = a.draw(-6.6f);
    EXPECT_EQ(b.draw(-6.6f), first);
    EXPECT_EQ(a.draw(), b.draw());
    const float last = a.draw(1.0f);
    EXPECT_EQ(a.draw(0.0f), last);
    EXPECT_NE(a.draw(-6.7f), first);
}

TEST(UniformRandomTest, RandomizeMakesTheStateFromTheNumberAlone) {
    UniformRandom a, b;
    a.draw();
    a.randomize(0.25);
    b.randomize(0.25);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.draw(), b.draw());
    b.randomize(0.26);
    EXPECT_NE(a.draw(), b.draw());
}

TEST(UniformRandomTest, ValuesFillTheUnitIntervalEvenly) {
    UniformRandom r;
    int buckets[10] = {};
    for (int i = 0; i < 100000; ++i) {
        const float v = r.draw();
        // Asserted before indexing, because a value of 1.0 would give bucket 10, past the array.
        // 100000 draws give about 10000 per bucket, with 500 allowed either way.
        ASSERT_TRUE(v >= 0.0f && v < 1.0f);
        ++buckets[static_cast<int>(v * 10)];
    }
    for (int n : buckets) EXPECT_NEAR(n, 10000, 500);
}

}  // namespace
}  // namespace veltmark
