/*
 * Parses a standard MIDI file held in memory into its format, its division and one event list per
 * track. parseMidiFile checks the header, walks the chunks and hands each track chunk to
 * parseTrack. parseTrack splits it into events, each with its delta time and raw bytes. Every read
 * goes through a bounds-checked Cursor, so a short file ends in an error message. readMidiFile
 * loads a file whole and passes it on.
 */
#include "platform/MidiFileReader.h"

#include <fstream>
#include <iterator>

#include "platform/MidiMessage.h"

namespace veltmark {
namespace {

// Reads forward through a span; every read fails, without moving, past the end.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t left() const { return data_.size() - pos_; }
    bool atEnd() const { return left() == 0; }

    bool byte(std::uint8_t& into) {
        if (atEnd()) return false;
        into = data_[pos_++];
        return true;
    }
    bool peek(std::uint8_t& into) const {
        if (atEnd()) return false;
        into = data_[pos_];
        return true;
    }
    // Reads the given count of bytes as one big-endian number: 0x00 0x06 gives 6.
    bool bigEndian(std::uint32_t& into, int bytes) {
        if (left() < static_cast<std::size_t>(bytes)) return false;
        into = 0;
        for (int i = 0; i < bytes; ++i) into = (into << 8) | data_[pos_++];
        return true;
    }
    // A variable-length quantity of at most four bytes.
    bool variableLength(std::uint32_t& into) {
        // Takes seven bits per byte, most significant first, for as long as the top bit is set:
        // 0x81 0x00 gives 128. A value that would need a fifth byte fails.
        into = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b;
            if (!byte(b)) return false;
            into = (into << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool take(std::size_t count, std::span<const std::uint8_t>& into) {
        if (left() < count) return false;
        into = data_.subspan(pos_, count);
        pos_ += count;
        return true;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

bool parseTrack(std::span<const std::uint8_t> chunk, std::vector<MidiFileEvent>& events, std::string& error) {
    Cursor in(chunk);
    std::uint8_t runningStatus = 0;
    while (!in.atEnd()) {
        MidiFileEvent event;
        std::uint8_t first;
        // The first byte is only peeked, not taken, because under running status it is a data
        // byte.
        if (!in.variableLength(event.delta) || !in.peek(first)) {
            error = "a track ends inside an event";
            return false;
        }
        // Meta (0xFF), system-exclusive (0xF0) and escape (0xF7) events keep their leading byte,
        // the meta type and the body, but not the length.
        if (first == 0xFF || first == 0xF0 || first == 0xF7) {
            in.byte(first);
            event.bytes.push_back(first);
            if (first == 0xFF) {
                std::uint8_t type;
                if (!in.byte(type)) {
                    error = "a track ends inside a meta event";
                    return false;
                }
                event.bytes.push_back(type);
            }
            std::uint32_t length;
            std::span<const std::uint8_t> body;
            if (!in.variableLength(length) || !in.take(length, body)) {
                error = "an event is longer than its track";
                return false;
            }
            event.bytes.insert(event.bytes.end(), body.begin(), body.end());
            runningStatus = 0;  // meta and system-exclusive events cancel running status
            // The end-of-track meta event ends the track; any bytes after it are ignored.
            if (first == 0xFF && event.bytes[1] == 0x2F) return true;
        } else {
            std::uint8_t status = first;
            // A byte with its top bit set is a new status and becomes the running status.
            // Otherwise the last status is reused, and the byte stays to be read as data.
            if (first & 0x80) {
                in.byte(status);
                runningStatus = status;
            } else if (runningStatus == 0) {
                error = "a data byte without a status";
                return false;
            } else {
                status = runningStatus;
            }
            const int length = shortMessageLength(status);
            // Only channel messages may appear here, with a length that shortMessageLength knows.
            if (status >= 0xF0 || length == 0) {
                error = "an unknown status byte in a track";
                return false;
            }
            event.bytes.push_back(status);
            for (int i = 1; i < length; ++i) {
                std::uint8_t data;
                // A byte with its top bit set where data is due means the message is cut short.
                if (!in.byte(data) || (data & 0x80)) {
                    error = "a channel message is cut short";
                    return false;
                }
                event.bytes.push_back(data);
            }
        }
        events.push_back(std::move(event));
    }
    return true;  // a track without its end-of-track event is taken as it is
}

}  // namespace

std::optional<MidiFileContents> parseMidiFile(std::span<const std::uint8_t> data, std::string& error) {
    Cursor in(data);
    std::span<const std::uint8_t> id;
    std::uint32_t headerLength, format, trackCount, division;
    // The header's format, track count and division are 16-bit fields that follow a 32-bit length
    // of at least 6.
    if (!in.take(4, id) || std::string(id.begin(), id.end()) != "MThd" || !in.bigEndian(headerLength, 4) ||
        headerLength < 6 || !in.bigEndian(format, 2) || !in.bigEndian(trackCount, 2) || !in.bigEndian(division, 2)) {
        error = "not a standard MIDI file";
        return std::nullopt;
    }
    std::span<const std::uint8_t> rest;
    // A longer header is accepted and its extra bytes are skipped.
    if (!in.take(headerLength - 6, rest)) {
        error = "the file header is cut short";
        return std::nullopt;
    }
    if (format > 2) {
        error = "unknown MIDI file format " + std::to_string(format);
        return std::nullopt;
    }
    MidiFileContents contents;
    contents.format = static_cast<int>(format);
    contents.division = static_cast<int>(division);
    // Stops at the header's track count, so chunks after that many tracks are not read.
    while (contents.tracks.size() < trackCount && !in.atEnd()) {
        std::uint32_t length;
        std::span<const std::uint8_t> chunk;
        if (!in.take(4, id) || !in.bigEndian(length, 4) || !in.take(length, chunk)) {
            error = "a chunk is longer than the file";
            return std::nullopt;
        }
        // Chunks of other types are skipped and do not count toward the tracks.
        if (std::string(id.begin(), id.end()) != "MTrk") continue;
        std::vector<MidiFileEvent> events;
        if (!parseTrack(chunk, events, error)) {
            // Tracks are numbered from 1, counting track chunks only.
            error = "track " + std::to_string(contents.tracks.size() + 1) + ": " + error;
            return std::nullopt;
        }
        contents.tracks.push_back(std::move(events));
    }
    if (contents.tracks.size() < trackCount) {
        error = "the file holds fewer tracks than its header says";
        return std::nullopt;
    }
    return contents;
}

std::optional<MidiFileContents> readMidiFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parseMidiFile(data, error);
}

}  // namespace veltmark
