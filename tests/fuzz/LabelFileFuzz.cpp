// Feeds arbitrary files to the floating sliders' label reader: at most sixteen labels of at most 32
// characters, and the labels it took write to a file that reads as the same labels.
#include "engine/FloatingSliderControls.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltmark;
    using fuzz::require;
    const auto labels = ReadLabelFile(fuzz::writeScratchFile({data, size}, "labels.txt"));
    require(labels.has_value());
    require(labels->size() <= static_cast<std::size_t>(kFloatingSliders));
    std::array<std::string, kFloatingSliders> all;
    for (std::size_t i = 0; i < labels->size(); ++i) {
        require(CutToCharacters((*labels)[i], kSliderLabelLength) == (*labels)[i]);
        all[i] = (*labels)[i];
    }
    const std::filesystem::path copy = fuzz::scratchFolder() / "copy.txt";
    require(WriteLabelFile(copy, all));
    const auto again = ReadLabelFile(copy);
    require(again && again->size() == all.size() && std::equal(again->begin(), again->end(), all.begin()));
    return 0;
}
