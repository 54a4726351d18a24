/*
 * Gives the player a usable entry range and copies a translation read from disk into the record
 * fields, titled after its file.
 */
#include "modules/files/TranslationFields.h"

#include <algorithm>
#include <filesystem>

#include "platform/TextEdits.h"

namespace veltmark {

std::int32_t TranslationFields::settle() {
    // If either array is empty, both become a single entry of value 0 at time 0, and the result is
    // 0.
    if (EntryValues.empty() || EntryTimes.empty()) {
        EntryValues.assign(1, 0);
        EntryTimes.assign(1, 0.0f);
    }
    return static_cast<std::int32_t>(std::min(EntryValues.size(), EntryTimes.size())) - 1;
}

bool TranslationFields::load(Engine& engine, const std::string& path) {
    std::optional<MidiTranslation> read = readTranslation(path);
    if (!read) {
        engine.observer().showMessage("Can't load: " + path);
        return false;
    }
    SourceTempo = read->SourceTempo;
    EntryValues = std::move(read->EntryValues);
    EntryTimes = std::move(read->EntryTimes);
    KindTag = read->KindTag;
    ReservedBlock = read->ReservedBlock;
    FileTitle = RemoveText(std::filesystem::path(path).filename().string(), ".mfx");
    // The title is cut or padded with blanks to kTitleLength, so it fills the fixed-width field
    // that visitTranslation writes.
    FileTitle.resize(kTitleLength, ' ');
    return true;
}

}  // namespace veltmark
