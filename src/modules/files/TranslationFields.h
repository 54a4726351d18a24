#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "modules/files/MidiTranslation.h"

// The translation a MIDI File or MIDI File Slave instance plays, kept in its record whatever the snapshot,
// and the "Get" that loads it.
namespace veltmark {

struct TranslationFields {
    static constexpr int kTitleLength = 20;

    std::int16_t SourceTempo = 0;
    std::vector<std::uint8_t> EntryValues;
    std::vector<float> EntryTimes;
    std::string FileTitle;  // shown under "Get"; blanks in a new record
    std::string KindTag;    // blanks until a translation is loaded
    std::array<std::int32_t, 16> ReservedBlock{};

    template <class IO>
    void visitTranslation(IO& io) {
        io.i16(SourceTempo);
        io.growable(EntryValues);
        io.growable(EntryTimes);
        io.fixed(FileTitle, kTitleLength);
        io.fixed(KindTag, MidiTranslation::kTagLength);
        io.i32s(ReservedBlock);
    }

    // A loaded translation shows its tag; blanks from a blank record count as none.
    bool hasTranslation() const { return KindTag.find_first_not_of(' ') != std::string::npos; }
    // The last entry's index the player may use. A record without entries gets one of value 0 at time 0;
    // arrays a file left of different lengths play as far as both go.
    std::int32_t settle();
    // Takes the translation at path, with the file's name as its title; false, after telling the user
    // "Can't load: " + path, leaving the old one, when it cannot be read whole.
    bool load(Engine& engine, const std::string& path);
};

}  // namespace veltmark
