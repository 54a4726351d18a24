/*
 * Checks that CPUMeter, once started, gives readings within 0 to 100 percent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/CPUMeter.h"

namespace veltmark {
namespace {

TEST(CPUMeterTest, ReadsTheProcessorUseAsAPercentage) {
    ASSERT_TRUE(CPUMeter::available());
    CPUMeter meter;
    meter.StartCpuStats();
    for (int reading = 0; reading < 3; ++reading) {
        // A 30 ms sleep between readings lets time pass for each one.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const std::int32_t percent = meter.ReadCpuUsage();
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
}

}  // namespace
}  // namespace veltmark
