// Steadiness of the real clock thread. At tempo 1000 (a tick every 2.5 ms) the clock runs a large patch
// for five seconds; the figures are how late each tick began after its exact deadline (median, 99th
// percentile, worst, in microseconds) and how far the tempo over the whole run was from the set one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "support/LargePatch.h"
#include "support/ProbeType.h"

namespace veltmark {
namespace {

using Clock = std::chrono::steady_clock;

void BM_ClockThreadAtTempo1000(benchmark::State& state) {
    constexpr double kTickUs = 2500.0;
    constexpr auto kRun = std::chrono::seconds(5);
    std::vector<double> lateUs;
    double tempoErrorPpm = 0;
    for (auto _ : state) {
        Engine engine;
        test::buildLargePatch(engine, 600);
        auto& probe = test::install<test::ProbeType>(engine, TypeId::Value);
        probe.Create();
        std::vector<Clock::time_point> stamps;
        stamps.reserve(4000);
        probe.at(0)->onUpdate = [&] { stamps.push_back(Clock::now()); };
        Clock::time_point start;
        {
            std::lock_guard lock(engine.mutex);
            engine.timers.SysFlags = 0;
            engine.timers.Tempo = 1000;
            start = Clock::now();
            engine.clock.StartTimers();
        }
        std::this_thread::sleep_for(kRun);
        std::vector<Clock::time_point> ticks;
        {
            std::lock_guard lock(engine.mutex);
            ticks = stamps;  // the final tick of stopping is not one of the clock's
            engine.clock.StopTimers();
        }
        // Tick k is due k tick lengths after the start.
        for (std::size_t k = 0; k < ticks.size(); ++k) {
            const double sinceStartUs = std::chrono::duration<double, std::micro>(ticks[k] - start).count();
            lateUs.push_back(sinceStartUs - (k + 1) * kTickUs);
        }
        const double spanUs = std::chrono::duration<double, std::micro>(ticks.back() - ticks.front()).count();
        tempoErrorPpm = (spanUs / ((ticks.size() - 1) * kTickUs) - 1.0) * 1e6;
    }
    std::sort(lateUs.begin(), lateUs.end());
    state.counters["ticks"] = static_cast<double>(lateUs.size());
    state.counters["late_median_us"] = lateUs[lateUs.size() / 2];
    state.counters["late_p99_us"] = lateUs[lateUs.size() * 99 / 100];
    state.counters["late_max_us"] = lateUs.back();
    state.counters["tempo_error_ppm"] = tempoErrorPpm;
}
BENCHMARK(BM_ClockThreadAtTempo1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace veltmark
