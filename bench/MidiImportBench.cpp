// The import window's work on a large MIDI file: 16 tracks of 12,500 events each (200,000 in all) of notes,
// note offs, controllers and program changes on four channels, read from disk, one track's channel counted
// and one kind extracted, as opening a file and choosing its first track, channel and kind does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "modules/files/MidiImport.h"
#include "platform/MidiFileWriter.h"

namespace veltmark {
namespace {

constexpr int kTracks = 16;
constexpr int kEventsPerTrack = 12'500;

std::string writeLargeFile() {
    MidiFileWriter w;
    w.setHeader(1, 480);
    for (int t = 0; t < kTracks; ++t) {
        const int track = w.addTrack();
        for (int e = 0; e < kEventsPerTrack; ++e) {
            const auto channel = static_cast<std::uint8_t>(e % 4);
            const auto data = static_cast<std::uint8_t>((e * 7 + t) & 127);
            switch (e % 8) {
            case 0:
            case 4: w.writeEvent(track, 60, std::vector<std::uint8_t>{std::uint8_t(0x90 | channel), data, 100}); break;
            case 1:
            case 5: w.writeEvent(track, 60, std::vector<std::uint8_t>{std::uint8_t(0x80 | channel), data, 0}); break;
            case 7: w.writeEvent(track, 0, std::vector<std::uint8_t>{std::uint8_t(0xC0 | channel), data}); break;
            default: w.writeEvent(track, 10, std::vector<std::uint8_t>{std::uint8_t(0xB0 | channel), 7, data}); break;
            }
        }
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("veltmark-import-bench-" + std::to_string(::getpid()) + ".mid")).string();
    std::string error;
    if (!w.save(path, error)) return {};
    return path;
}

void BM_ReadCountAndExtract(benchmark::State& state) {
    const std::string path = writeLargeFile();
    if (path.empty()) {
        state.SkipWithError("could not write the MIDI file");
        return;
    }
    std::size_t entries = 0;
    for (auto _ : state) {
        MidiImport import;
        std::string message;
        if (!import.open(path, message)) {
            state.SkipWithError(message.c_str());
            break;
        }
        const KindCounts counts = import.count(0, 0);
        const MidiTranslation velocities = import.extract(0, 0, kKindVelocity);
        entries = velocities.EntryValues.size();
        benchmark::DoNotOptimize(counts.data());
        benchmark::DoNotOptimize(velocities.EntryTimes.data());
    }
    state.counters["entries"] = static_cast<double>(entries);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadCountAndExtract)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltmark
