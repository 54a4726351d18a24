#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veltmark {

// Builds a Standard MIDI File in memory, track by track, and writes it. Tracks are numbered from 0 in file
// order. Each track is kept as its encoded bytes, so that writing an event costs no more than appending
// to a buffer.
class MidiFileWriter {
public:
    static constexpr std::uint32_t kLargestTempo = 0xFFFFFF;  // the tempo event holds 24 bits

    // No tracks; format 1, 480 ticks per quarter note.
    void clear();
    void setHeader(int format, int division);
    int format() const { return format_; }
    int division() const { return division_; }

    // A new empty track at the end; returns its number.
    int addTrack();
    // Removes the track; the tracks after it move down by one.
    void deleteTrack(int track);
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // A channel message (status and its data bytes) after delta ticks.
    void writeEvent(int track, std::uint32_t delta, std::span<const std::uint8_t> message);
    // Microseconds per quarter note, rounded, and limited to what the event can hold.
    void writeTempo(int track, std::uint32_t delta, double microsecondsPerQuarter);
    // denominatorPower: the denominator as a power of two (2 = quarter notes).
    void writeTimeSignature(int track, std::uint32_t delta, int numerator, int denominatorPower, int clocksPerClick,
                            int thirtySecondsPerQuarter);
    // sharpsOrFlats: -7..7, flats negative.
    void writeKeySignature(int track, std::uint32_t delta, int sharpsOrFlats, bool minor);

    // The whole file, each track closed by its end-of-track event.
    std::vector<std::uint8_t> bytes() const;
    // Writes the file through a temporary file that replaces the old one only when complete, so that a
    // failed save leaves the previous file as it was. False, with a reason, on failure.
    bool save(const std::string& path, std::string& error) const;

private:
    void writeMeta(int track, std::uint32_t delta, std::uint8_t type, std::span<const std::uint8_t> data);
    std::vector<std::uint8_t>& track(int index) { return tracks_.at(static_cast<std::size_t>(index)); }

    int format_ = 1;
    int division_ = 480;
    std::vector<std::vector<std::uint8_t>> tracks_;
};

}  // namespace veltmark
