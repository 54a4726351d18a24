/*
 * Reads a standard MIDI file once, keeps its parsed events and answers the import window from
 * them. open builds the track list and the source tempo and sets divisor_. channels and count
 * describe one channel of one track, kindLines turns the counts into list lines, and extract
 * builds the translation of one kind. Every per-event decision goes through classify, so the
 * counts always agree with what extract produces. Times become clock ticks at 24 per quarter note.
 */
#include "modules/files/MidiImport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace veltmark {

namespace {

// Indexed by controller number 0..127; kindName puts the number in hex and decimal in front.
constexpr const char* kControllerNames[128] = {
    "Bank Select",
    "Modulation wheel",
    "Breath control",
    "Undefined",
    "Foot controller",
    "Portamento time",
    "Data Entry",
    "Volume",
    "Balance",
    "Undefined",
    "Pan",
    "Expression",
    "Effect #1",
    "Effect #2",
    "Undefined",
    "Undefined",
    "General #1",
    "General #2",
    "General #3",
    "General #4",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Bank MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Unused MSB",
    "Undefined",
    "Undefined",
    "General #1 MSB",
    "General #2 MSB",
    "General #3 MSB",
    "General #4 MSB",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Damper pedal on/off",
    "Portamento on/off",
    "Sustenuto on/off",
    "Soft pedal on/off",
    "Legato Footswitch",
    "Hold 2",
    "Sound Controller 1",
    "Sound Controller 2",
    "Sound Controller 3",
    "Sound Controller 4",
    "Sound Controller 5",
    "Sound Controller 6",
    "Sound Controller 7",
    "Sound Controller 8",
    "Sound Controller 9",
    "Sound Controller 10",
    "General #5",
    "General #6",
    "General #7",
    "General #8",
    "Portamento Control",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Effects 1 Depth",
    "Effects 2 Depth",
    "Effects 3 Depth",
    "Effects 4 Depth",
    "Effects 5 Depth",
    "Data entry +1",
    "Data entry -1",
    "Non-Reg Parameter LSB",
    "Non-Reg Parameter MSB",
    "Reg Parameter LSB",
    "Reg Parameter MSB",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "All Sound Off",
    "Reset All Controllers",
    "Local control on/off",
    "All notes off",
    "Omni mode off",
    "Omni mode on",
    "Poly mode on/off",
    "Poly mode on",
};

// Indexed by kind minus kKindKey, in MessageKind order from kKindKey to kKindNoteOff.
constexpr const char* kOtherKindNames[] = {"MIDI Key", "Velocity", "Program Change", "PitchBend", "After Touch", "Note Off"};

// Meta event types, read from the second byte of a meta event: 0x51 carries the tempo in
// microseconds per quarter note, and 3 carries the track name.
constexpr int kTempoMeta = 0x51;
constexpr int kTrackNameMeta = 3;
// Bounds that the tempo in beats per minute is clamped to.
constexpr int kLowestTempo = 1;
constexpr int kHighestTempo = 1000;

// What one event is on the channel: its kind (never Velocity, which gathers keys and note offs) and the
// data byte a translation of that kind takes. Counting and extracting both ask here, so the counts always
// size the extraction.
struct Match {
    int kind = -1;
    std::uint8_t value = 0;
    std::uint8_t velocity = 0;  // for keys and note offs
};

// Ignores system and meta events, events shorter than two bytes and other channels. A note on with
// velocity 0 counts as a note off. Controllers become the kind of their number and carry the
// controller value, and pitch bend keeps only its second data byte. Example: 0x93 0x3C 0x40 on
// channel 3 gives a key 60 with velocity 64.
Match classify(const MidiFileEvent& e, int channel) {
    const std::vector<std::uint8_t>& b = e.bytes;
    if (b.size() < 2 || b[0] >= 0xF0 || (b[0] & 15) != channel) return {};
    const std::uint8_t d1 = b[1] & 127;
    const std::uint8_t d2 = b.size() > 2 ? b[2] & 127 : 0;
    switch (b[0] & 0xF0) {
    case 0x80: return {kKindNoteOff, 0, 0};
    case 0x90: return d2 > 0 ? Match{kKindKey, d1, d2} : Match{kKindNoteOff, 0, 0};
    case 0xB0: return {d1, d2};
    case 0xC0: return {kKindProgram, d1};
    case 0xD0: return {kKindPressure, d1};
    case 0xE0: return {kKindPitchBend, d2};
    default: return {};
    }
}

// A track is usable only when it has a note on (velocity 0 included), a controller or a program
// change; pitch bend or pressure alone do not count.
bool makesTrackUsable(const MidiFileEvent& e) {
    if (e.bytes.empty()) return false;
    const int high = e.bytes[0] & 0xF0;
    return e.bytes[0] < 0xF0 && (high == 0x90 || high == 0xB0 || high == 0xC0);
}

// The text starts after the two leading bytes; callers have already checked that there are at
// least two.
std::string textOf(const MidiFileEvent& e) { return std::string(e.bytes.begin() + 2, e.bytes.end()); }

}  // namespace

std::string kindName(int kind) {
    if (kind < 0 || kind >= kKindCount) return {};
    // Kinds from kKindKey up get fixed names. A controller gets its number in hex and decimal
    // first: 64 gives "40H  64 Damper pedal on/off".
    if (kind >= kKindKey) return kOtherKindNames[kind - kKindKey];
    char head[16];
    std::snprintf(head, sizeof head, "%02XH%4d ", kind, kind);
    return head + std::string(kControllerNames[kind]);
}

std::string kindTag(int kind) {
    switch (kind) {
    case kKindKey: return "Key";
    case kKindVelocity: return "Vel";
    case kKindProgram: return "Pgm";
    case kKindPitchBend: return "PBn";
    case kKindPressure: return "AfT";
    case 10: return "Pan";
    case 7: return "Vol";
    case 1: return "Mod";
    case 0: return "Bnk";
    default: break;
    }
    char tag[8];
    // Kinds without a short name get "c" and two digits below 100 (5 gives "c05") and three digits
    // from 100 on, which also covers kinds past 127 such as kKindNoteOff giving "133".
    std::snprintf(tag, sizeof tag, kind >= 100 ? "%03d" : "c%02d", kind);
    return tag;
}

bool MidiImport::open(const std::string& path, std::string& message) {
    // State is cleared first, so a failed open leaves no tracks and the default tempo of 120.
    tracks_.clear();
    tempo_ = 120;
    tempoFound_ = false;
    std::string error;
    std::optional<MidiFileContents> read = readMidiFile(path, error);
    // Ticks per quarter note are what times are counted in; frames per second give no quarter notes.
    if (!read || read->division <= 0 || (read->division & 0x8000)) {
        message = "Cound Not Open " + path;
        contents_ = {};
        return false;
    }
    contents_ = std::move(*read);
    // With 480 ticks per quarter note the divisor is 20, so an event 240 file ticks into the track
    // lands at 12 clock ticks.
    divisor_ = static_cast<float>(contents_.division) / 24.0f;
    int unnamed = 0;
    for (std::size_t t = 0; t < contents_.tracks.size(); ++t) {
        const std::vector<MidiFileEvent>& events = contents_.tracks[t];
        ImportTrack track;
        track.events = static_cast<std::uint32_t>(events.size());
        track.usable = std::any_of(events.begin(), events.end(), makesTrackUsable);
        track.name = "noname";
        bool named = false;
        bool tempoSeen = false;
        for (const MidiFileEvent& e : events) {
            // Only the first track name and the first tempo event of each track count. A tempo
            // event shorter than five bytes is passed over, so a later one in the same track may
            // still count.
            if (!e.isMeta() || e.bytes.size() < 2) continue;
            if (e.bytes[1] == kTrackNameMeta && !named) {
                named = true;
                track.name = textOf(e);
                // An empty name event gives "Track N (null)", where N counts every track from 1,
                // usable or not.
                if (track.name.empty()) track.name = "Track " + std::to_string(t + 1) + " (null)";
            } else if (e.bytes[1] == kTempoMeta && !tempoSeen && e.bytes.size() >= 5) {
                tempoSeen = true;
                const std::uint32_t micros = (std::uint32_t{e.bytes[2]} << 16) | (e.bytes[3] << 8) | e.bytes[4];
                // A zero tempo still marks the track's tempo as seen, so any later one in that
                // track is skipped, and it leaves tempo_ unchanged.
                if (micros == 0) continue;
                // 500000 microseconds per quarter note gives 120 bpm. Each track's first tempo
                // overwrites tempo_, so the last track that has one decides.
                tempo_ = static_cast<std::int16_t>(std::clamp<std::uint32_t>(60'000'000u / micros, kLowestTempo, kHighestTempo));
                tempoFound_ = true;
            }
        }
        // Unnamed usable tracks are numbered in their own order (Track# 1, Track# 2); unnamed
        // unusable tracks stay "noname".
        if (track.usable && !named) track.name = "Track# " + std::to_string(++unnamed);
        tracks_.push_back(std::move(track));
    }
    return true;
}

std::vector<std::pair<int, std::string>> MidiImport::trackLines() const {
    std::vector<std::pair<int, std::string>> lines;
    for (std::size_t t = 0; t < tracks_.size(); ++t)
        if (tracks_[t].usable)
            lines.emplace_back(static_cast<int>(t), std::to_string(lines.size() + 1) + ". " + tracks_[t].name);
    return lines;
}

std::uint16_t MidiImport::channels(int track) const {
    std::uint16_t used = 0;
    if (track < 0 || track >= static_cast<int>(contents_.tracks.size())) return 0;
    for (const MidiFileEvent& e : contents_.tracks[static_cast<std::size_t>(track)])
        if (makesTrackUsable(e)) used |= static_cast<std::uint16_t>(1u << (e.bytes[0] & 15));
    return used;
}

KindCounts MidiImport::count(int track, int channel) const {
    KindCounts counts{};
    if (track < 0 || track >= static_cast<int>(contents_.tracks.size())) return counts;
    for (const MidiFileEvent& e : contents_.tracks[static_cast<std::size_t>(track)]) {
        const Match m = classify(e, channel);
        if (m.kind >= 0) ++counts[static_cast<std::size_t>(m.kind)];
    }
    // The velocity line counts one entry per key and per note off, because extract gives each of
    // them a velocity entry.
    counts[kKindVelocity] = counts[kKindKey] + counts[kKindNoteOff];
    return counts;
}

std::vector<KindLine> MidiImport::kindLines(const KindCounts& counts) {
    std::vector<KindLine> lines;
    auto add = [&](int kind) {
        if (counts[static_cast<std::size_t>(kind)] > 0)
            lines.push_back({kind, kindName(kind) + " [" + std::to_string(counts[static_cast<std::size_t>(kind)]) + "]"});
    };
    // Velocity is listed only when keys exist, so note offs alone show no line, and kKindNoteOff
    // itself is never offered. The order is key, velocity, program, pitch bend, pressure, then
    // controllers by number, leaving out zero counts.
    if (counts[kKindKey] > 0) {
        add(kKindKey);
        add(kKindVelocity);
    }
    for (int kind : {kKindProgram, kKindPitchBend, kKindPressure}) add(kind);
    for (int c = 0; c < 128; ++c) add(c);
    return lines;
}

MidiTranslation MidiImport::extract(int track, int channel, int kind) const {
    MidiTranslation t;
    t.SourceTempo = tempo_;
    t.KindTag = kindTag(kind);
    if (track >= 0 && track < static_cast<int>(contents_.tracks.size())) {
        float time = 0.0f;
        for (const MidiFileEvent& e : contents_.tracks[static_cast<std::size_t>(track)]) {
            // Every event advances the time, matched or not, so each entry keeps its true position
            // in the track.
            time += static_cast<float>(e.delta) / divisor_;
            const Match m = classify(e, channel);
            if (m.kind < 0) continue;
            // For velocity, key and note-off entries interleave in track order, and a note off
            // always gives velocity 0 because classify sets none for it.
            if (kind == kKindVelocity && (m.kind == kKindKey || m.kind == kKindNoteOff)) {
                t.EntryValues.push_back(m.velocity);
            } else if (m.kind == kind) {
                t.EntryValues.push_back(m.value);
            } else {
                continue;
            }
            t.EntryTimes.push_back(time);
        }
    }
    // A kind without events still makes one entry, as the players need one to start from.
    if (t.EntryValues.empty()) {
        t.EntryValues.push_back(0);
        t.EntryTimes.push_back(0.0f);
    }
    return t;
}

std::string MidiImport::defaultName(const std::string& sourcePath, int track, int kind) {
    const std::filesystem::path source(sourcePath);
    char number[16];
    // The track index gets at least two digits: 3 gives "03", 12 gives "12".
    std::snprintf(number, sizeof number, "%02d", track);
    const std::string name = source.stem().string() + "-t" + number + kindTag(kind) + ".mfx";
    return (source.parent_path() / name).string();
}

}  // namespace veltmark
