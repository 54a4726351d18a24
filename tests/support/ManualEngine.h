#pragma once
// An engine whose clock runs on a manual clock: a test moves time on and gets exactly the ticks due.
#include <chrono>
#include <memory>

#include "engine/Engine.h"
#include "platform/ManualClock.h"

namespace veltmark::test {

struct ManualEngine {
    std::unique_ptr<ManualClock> owned = std::make_unique<ManualClock>();
    ManualClock& manual = *owned;
    Engine engine{std::move(owned)};

    // Moves time on by n tick lengths of the current tempo, running exactly n ticks of a running clock.
    void ticks(int n) {
        // Rounded up: tick k falls due at k * 2500 / tempo ms rounded down to the nanosecond.
        const std::int64_t ns = (2'500'000'000LL + engine.timers.ClockTempo - 1) / engine.timers.ClockTempo;
        for (int i = 0; i < n; ++i) manual.advance(std::chrono::nanoseconds(ns));
    }
};

}  // namespace veltmark::test
