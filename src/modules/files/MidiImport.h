#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/files/MidiTranslation.h"
#include "platform/MidiFileReader.h"

// The work of the import window without the window: the tracks of a MIDI file, the message kinds on one
// channel of a track with their counts, and the translation of one kind.
namespace veltmark {

// Kinds 0..127 are the controllers of that number; the rest follow.
enum MessageKind : int {
    kKindKey = 128,
    kKindVelocity = 129,
    kKindProgram = 130,
    kKindPitchBend = 131,
    kKindPressure = 132,
    kKindNoteOff = 133,  // counted for the velocity line, never listed
    kKindCount = 134,
};

// The kind's name in the kind list: "07H   7 Volume", "MIDI Key".
std::string kindName(int kind);
// The 3-character tag a translation of the kind carries: "Key", "Vol", "c64", "101".
std::string kindTag(int kind);

struct ImportTrack {
    std::uint32_t events = 0;
    bool usable = false;  // holds a note on, a controller or a program change
    std::string name;     // "noname" without a track name event
};

using KindCounts = std::array<std::uint32_t, kKindCount>;

// One line of the kind list.
struct KindLine {
    int kind;
    std::string text;  // "MIDI Key [4]"
};

class MidiImport {
public:
    // Reads the file; false, with the message to show, when it cannot be read or has no usable timing
    // (a zero division or one in SMPTE frames).
    bool open(const std::string& path, std::string& message);

    const std::vector<ImportTrack>& tracks() const { return tracks_; }
    // The tempo named in the file in beats per minute (1..1000), 120 when it names none.
    std::int16_t sourceTempo() const { return tempo_; }
    bool tempoFound() const { return tempoFound_; }
    float divisor() const { return divisor_; }

    // The track list: the indexes of the usable tracks, with their lines ("1. Piano", "2. Track# 1").
    std::vector<std::pair<int, std::string>> trackLines() const;
    // Bit c set when the track has a note on, controller or program change on channel c.
    std::uint16_t channels(int track) const;
    KindCounts count(int track, int channel) const;
    static std::vector<KindLine> kindLines(const KindCounts& counts);
    // The translation of one kind: the values of the matching events with their times in clock ticks, the
    // time summed over every event of the track.
    MidiTranslation extract(int track, int channel, int kind) const;

    // The source's base name, "-t", the track index in two digits, the tag and ".mfx" beside the source:
    // "TUNE.MID", track 3, keys give "TUNE-t03Key.mfx".
    static std::string defaultName(const std::string& sourcePath, int track, int kind);

private:
    MidiFileContents contents_;
    std::vector<ImportTrack> tracks_;
    std::int16_t tempo_ = 120;
    bool tempoFound_ = false;
    float divisor_ = 20.0f;
};

}  // namespace veltmark
