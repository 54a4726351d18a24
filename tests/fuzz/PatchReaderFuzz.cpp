// Feeds arbitrary bytes to the module-file reader. Besides surviving them (no crash, no read past the end
// under AddressSanitizer), every file the reader accepts must save to bytes that load again and save to
// the same bytes.
#include <cstdlib>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "support/TestTypes.h"

namespace {

veltmark::Engine& fuzzEngine() {
    static veltmark::Engine engine;
    static const bool installed = [] {
        veltmark::test::install<veltmark::test::SumType>(engine, veltmark::TypeId::Delay);
        veltmark::test::install<veltmark::test::LevelType>(engine, veltmark::TypeId::Value);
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
    if (!first || veltmark::loadPatchImage(engine, *first) != LoadOutcome::Loaded) std::abort();
    const auto second = veltmark::patchImage(engine);
    if (!second || *second != *first) std::abort();
    return 0;
}
