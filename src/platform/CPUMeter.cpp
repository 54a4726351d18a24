#include "platform/CPUMeter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

namespace veltmark {
namespace {

constexpr const char* kStatFile = "/proc/stat";

// Reads the start of a file into buf without allocating; the length read, or -1.
int readStart(const char* path, char* buf, int size) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    const ssize_t n = read(fd, buf, size - 1);
    close(fd);
    if (n <= 0) return -1;
    buf[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace

bool CPUMeter::available() {
    Sample sample;
    return readSample(sample);
}

void CPUMeter::StartCpuStats() { readSample(last_); }

std::int32_t CPUMeter::ReadCpuUsage() {
    Sample now;
    if (!readSample(now)) return 0;
    const std::uint64_t total = now.total - last_.total;
    const std::uint64_t busy = now.busy - last_.busy;
    last_ = now;
    if (total == 0 || busy > total) return 0;
    return static_cast<std::int32_t>((busy * 100 + total / 2) / total);
}

// The first line of /proc/stat: "cpu  user nice system idle iowait irq softirq steal ..." in clock ticks.
bool CPUMeter::readSample(Sample& sample) {
    char buf[512];
    const int n = readStart(kStatFile, buf, sizeof buf);
    if (n < 0 || std::strncmp(buf, "cpu ", 4) != 0) return false;
    std::uint64_t field[8] = {};
    const char* p = buf + 4;
    const char* end = buf + n;
    for (std::uint64_t& f : field) {
        while (p < end && *p == ' ') ++p;
        const auto [next, ec] = std::from_chars(p, end, f);
        if (ec != std::errc()) return false;
        p = next;
    }
    const std::uint64_t idle = field[3] + field[4];
    sample.busy = field[0] + field[1] + field[2] + field[5] + field[6] + field[7];
    sample.total = sample.busy + idle;
    return true;
}

void CPUMeter::SetProcessPriority(int niceValue) {
    // On Linux a nice value belongs to a thread, so each thread of the process is set.
    const int fd = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    alignas(dirent64) char buf[4096];
    for (;;) {
        const ssize_t n = getdents64(fd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buf + at);
            at += entry->d_reclen;
            int tid = 0;
            const char* name = entry->d_name;
            const auto [end, ec] = std::from_chars(name, name + std::strlen(name), tid);
            if (ec == std::errc() && *end == '\0') setpriority(PRIO_PROCESS, static_cast<id_t>(tid), niceValue);
        }
    }
    close(fd);
}

}  // namespace veltmark
