#pragma once
#include <cstdint>

namespace veltmark {

// Processor use and process priority, read from and set through the operating system. Every call returns
// quickly and allocates nothing, since the clock thread makes them inside a tick.
class CPUMeter {
public:
    // Whether the system publishes the processor use, so that the meter can run.
    static bool available();
    // Takes a first sample, so that the first reading covers the time since.
    void StartCpuStats();
    // The processor use of the whole machine in percent (0..100) since the previous reading; 0 when the
    // system does not tell.
    std::int32_t ReadCpuUsage();

    // Gives every thread of the program this nice value; what the system refuses is left as it was.
    static void SetProcessPriority(int niceValue);
    // Well above normal priority, though not real-time scheduling.
    static void SetHighPriority() { SetProcessPriority(kHighPriorityNice); }

    static constexpr int kHighPriorityNice = -10;

private:
    struct Sample {
        std::uint64_t busy = 0;
        std::uint64_t total = 0;
    };
    static bool readSample(Sample& sample);

    Sample last_;
};

}  // namespace veltmark
