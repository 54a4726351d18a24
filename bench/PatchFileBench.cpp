// Loading and saving a large patch: 128 instances in each of 20 types, 128 snapshots, every instance
// connected to the one before it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

constexpr int kTypesInPatch = 20;

// Takes the first 20 types in processing order that have a value source and fills each with 128
// sum instances. Input 0 of each instance connects to the previous instance's index in the sorted
// list, and the first instance of all connects to 0. The offset is the instance number.
void buildFilePatch(Engine& engine) {
    std::vector<test::SumType*> types;
    for (TypeId id : processingOrder()) {
        // If fewer than 20 types qualify, the loop ends with a smaller patch and no error.
        if (static_cast<int>(types.size()) == kTypesInPatch) break;
        if (typeInfo(id).hasValueSource()) types.push_back(&test::install<test::SumType>(engine, id));
    }
    std::int16_t previous = 0;
    for (test::SumType* type : types) {
        for (int i = 0; i < kMaxInstances; ++i) {
            type->Create();
            test::SumInstance& inst = *type->at(i);
            inst.connect(0, previous);
            inst.offset = static_cast<std::uint8_t>(i);
            // The index is looked up by name after Create, so it belongs to the instance just made
            // and becomes the next instance's input.
            previous = static_cast<std::int16_t>(engine.modLists.findSorted(type->Recs[i].Name));
        }
    }
    engine.timers.SnapshotCount = kSnapshots;
    // Each pass stores the whole patch with CurrentSnapshot set to s, so all kSnapshots entries
    // are written and the saved image carries 128 stored snapshots.
    for (int s = 0; s < kSnapshots; ++s) {
        engine.timers.CurrentSnapshot = static_cast<std::int16_t>(s);
        engine.modLists.PatchStoreAll();
    }
    // Leaves the engine on the first snapshot, where both save and load start.
    engine.timers.CurrentSnapshot = 0;
}

void BM_SavePatchImage(benchmark::State& state) {
    Engine engine;
    buildFilePatch(engine);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto image = patchImage(engine);
        // Only the last image's size is kept; the byte counter assumes every iteration produced
        // the same size.
        bytes = image->size();
        benchmark::DoNotOptimize(image->data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SavePatchImage)->Unit(benchmark::kMillisecond);

void BM_LoadPatchImage(benchmark::State& state) {
    Engine engine;
    buildFilePatch(engine);
    // The image is built once, outside the timed loop, so only loadPatchImage is measured; it is
    // loaded back into the engine it came from.
    const std::vector<std::uint8_t> image = *patchImage(engine);
    for (auto _ : state) {
        if (loadPatchImage(engine, image) != LoadOutcome::Loaded) state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_LoadPatchImage)->Unit(benchmark::kMillisecond);

// The same through the file: written to a new file and renamed over the old one, then read whole.
void BM_SaveAndLoadPatchFile(benchmark::State& state) {
    Engine engine;
    buildFilePatch(engine);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "veltmark-bench.vmp";
    engine.utilities.PatchFileName = path.string();
    for (auto _ : state) {
        // If the save fails, the load does not run, and the iteration is reported as an error.
        if (!SavePatch(engine) || LoadPatch(engine) != LoadOutcome::Loaded) state.SkipWithError("file failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndLoadPatchFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltmark
