// Feeds arbitrary bytes to the standard MIDI file reader: it must survive them, and what it accepts must
// hold what its callers rely on.
#include "fuzz/FuzzSupport.h"
#include "platform/MidiFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using veltmark::fuzz::require;
    std::string error;
    const auto contents = veltmark::parseMidiFile({data, size}, error);
    if (!contents) {
        require(!error.empty());
        return 0;
    }
    require(contents->format >= 0 && contents->format <= 2);
    std::size_t bytes = 0;
    for (const auto& track : contents->tracks)
        for (const veltmark::MidiFileEvent& event : track) {
            require(!event.bytes.empty());
            bytes += event.bytes.size();
        }
    // Running status writes a status byte out that the file held once, so no more than one per stored byte.
    require(bytes <= 2 * size);
    return 0;
}
