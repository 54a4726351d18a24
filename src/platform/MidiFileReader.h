#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltmark {

// One event of a track as the file holds it, with running status written out: a channel message (status
// and data bytes), a system-exclusive event (0xF0 or 0xF7 followed by its stored bytes), or a meta event
// (0xFF, its type, then its data without the length).
struct MidiFileEvent {
    std::uint32_t delta = 0;
    std::vector<std::uint8_t> bytes;

    bool isMeta() const { return !bytes.empty() && bytes[0] == 0xFF; }
    bool operator==(const MidiFileEvent&) const = default;
};

struct MidiFileContents {
    int format = 0;
    int division = 0;
    // The tracks in file order; the end-of-track event is not kept.
    std::vector<std::vector<MidiFileEvent>> tracks;
};

// Reads a Standard MIDI File (formats 0, 1 and 2). Every length is checked against what is left, chunks
// of other kinds are skipped, and a file that is not a MIDI file or is cut short gives nothing, with a reason.
std::optional<MidiFileContents> parseMidiFile(std::span<const std::uint8_t> data, std::string& error);
std::optional<MidiFileContents> readMidiFile(const std::string& path, std::string& error);

}  // namespace veltmark
