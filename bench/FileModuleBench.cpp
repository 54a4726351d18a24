// Loading a 16 MiB file into a File module the way its panel does: the file is read without the engine
// lock, so the clock plays on, and only the swap of the data happens under it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

#include "modules/Catalog.h"
#include "modules/files/FilesCatalog.h"

namespace veltmark {
namespace {

void BM_LoadFileModuleData(benchmark::State& state) {
    Engine engine;
    installModuleTypes(engine);
    auto& files = dynamic_cast<Sfile&>(*engine.type(TypeId::Sfile));
    files.Create();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("veltmark-bench-" + std::to_string(::getpid()) + ".bin");
    {
        std::vector<char> bytes(SfileInstance::kMaxDataBytes);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    double lockedSeconds = 0;
    for (auto _ : state) {
        std::optional<std::vector<std::uint8_t>> bytes = readDataFile(engine, path);
        if (!bytes) {
            state.SkipWithError("read failed");
            break;
        }
        const auto locked = std::chrono::steady_clock::now();
        {
            std::lock_guard lock(engine.mutex);
            files.at(0)->takeData(std::move(*bytes));
        }
        lockedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - locked).count();
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SfileInstance::kMaxDataBytes));
    // The old data are freed under the lock too; what the clock thread may wait for, per load.
    state.counters["locked_us"] = benchmark::Counter(lockedSeconds * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LoadFileModuleData)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltmark
