// Ten numbered sets of text lines that user functions read from files, clean, split into words and number
// by content, and the modules those numbers and texts can go to. Kept with the library's state and used,
// like it, with the engine lock held: a reader never sees a set half replaced.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltmark::userfunc {

inline constexpr int kTextSets = 10;

struct TextSet {
    std::vector<std::string> Lines;   // line n (from 1) is Lines[n - 1]
    std::vector<std::int32_t> Hashes;  // one per line as it was at the last TxtHash; not touched by new lines

    int LineCount() const { return static_cast<int>(Lines.size()); }
    int HashCount() const { return static_cast<int>(Hashes.size()); }
};

// The data bytes of the File modules, as that type provides them once installed.
class FileModuleData {
public:
    virtual ~FileModuleData() = default;
    // Bytes 0 .. EndAdr of instance `index`; empty when the instance has no live panel.
    virtual std::span<std::uint8_t> data(int index) = 0;
};

// The texts of the Info Box modules, as that type provides them once installed.
class InfoBoxTexts {
public:
    virtual ~InfoBoxTexts() = default;
    // False when instance `index` has no live panel.
    virtual bool text(int index, std::string& out) = 0;
    // Replaces the box's text without marking the patch changed; false when there is no live panel.
    virtual bool setText(int index, std::string_view text) = 0;
};

struct TextSets {
    std::array<TextSet, kTextSets> Sets;
    bool ShowHashes = false;  // the Show Text window shows the hash column

    // Set by the File module and Info Box types when they are installed; the functions fail without them.
    FileModuleData* fileModules = nullptr;
    InfoBoxTexts* infoBoxes = nullptr;

    // Numbers the lines of set `set` by content; see TxtHash. The largest number, or 0.
    int hash(int set, std::int32_t fold, std::int32_t ordering);

private:
    // Per 16-bit line hash: its number + 1, 0 while not seen. Kept so that a hash allocates little.
    std::vector<std::int32_t> numberOfHash_;
};

// The 16-bit hash of a line: equal texts give equal hashes.
std::uint16_t lineHash(std::string_view text);

}  // namespace veltmark::userfunc
