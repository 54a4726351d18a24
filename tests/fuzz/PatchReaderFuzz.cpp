// Feeds arbitrary bytes to the module-file reader. Besides surviving them (no crash, no read past the end
// under AddressSanitizer), every file the reader accepts must save to bytes that load again and save to
// the same bytes. Every built type is installed, so each type's records and post-load steps are fuzzed
// from the day it joins the catalog.
#include "engine/Engine.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "fuzz/FuzzSupport.h"
#include "modules/Catalog.h"

namespace {

veltmark::Engine& fuzzEngine() {
    static veltmark::Engine engine;
    static const bool installed = [] {
        veltmark::installModuleTypes(engine);
        return true;
    }();
    (void)installed;
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using veltmark::LoadOutcome;
    veltmark::Engine& engine = fuzzEngine();
    if (veltmark::loadPatchImage(engine, {data, size}) != LoadOutcome::Loaded) return 0;
    const auto first = veltmark::patchImage(engine);
    veltmark::fuzz::require(first && veltmark::loadPatchImage(engine, *first) == LoadOutcome::Loaded);
    const auto second = veltmark::patchImage(engine);
    veltmark::fuzz::require(second && *second == *first);
    return 0;
}
