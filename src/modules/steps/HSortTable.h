// HSortTable: the fill editor's harmonic sort keys.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QString;

namespace veltmark {

class FillRandomSource;

inline constexpr int kHSortKeys = 12;
inline constexpr std::uint8_t kHSortEmpty = 255;  // an unused position; it ends the key

// The harmonic sort keys: twelve orderings of the pitch classes 0..11, each with a description, and the
// key the sort uses. Keys 1 to 3 (indices 0..2) are built in. Kept for the run in the engine and in
// "hsort.bin" between runs.
class HSortTable {
public:
    using Key = std::array<std::uint8_t, kHSortKeys>;

    // Entry (k, p) at k + 12 * p, key varying fastest, as in the file.
    std::array<std::uint8_t, kHSortKeys * kHSortKeys> HSortKeys{};
    std::array<std::string, kHSortKeys> HSortKeyNames;  // UTF-8
    std::int32_t HSortCurrentKey = 0;  // 0..11
    // "OK" in the key dialog was used during this run: the table is written at exit.
    bool WantSaveHSort = false;

    std::uint8_t& entry(int key, int position) { return HSortKeys[key + kHSortKeys * position]; }
    std::uint8_t entry(int key, int position) const { return HSortKeys[key + kHSortKeys * position]; }
    Key key(int k) const;
    Key currentKey() const { return key(HSortCurrentKey); }

    // A table never filled (key 1's fourth position is 0) gets the three built-in keys and empty others;
    // the descriptions of the others stay.
    void fillDefaultsIfEmpty();
    // Key k as the dialog shows it: each used position as a blank and its number.
    std::string keyText(int k) const;
    // Key k from typed text: its runs of digits in order, each taken modulo 12, up to twelve; every other
    // character separates them. Positions without a number become empty.
    void storeKeyText(int k, std::string_view text);
    // A random key as text: each position keeps, with even odds, that position of a built-in key chosen
    // at random; the open positions take classes not yet used.
    std::string randomKeyText(FillRandomSource& random) const;
};

// Reads "hsort.bin" (current key, 144 key bytes, twelve descriptions of a 16-bit length and Latin-1
// text). A missing or short file changes only what it holds in full; a current key outside 0..11 is
// clamped. False when the file cannot be opened.
bool LoadHSortFile(HSortTable& table, const QString& path);
// Writes the whole file anew, replacing the old one only when complete. False when it cannot be written.
bool SaveHSortFile(const HSortTable& table, const QString& path);
// The file's name; it is read from the user's data folder, else the shipped one, and written to the
// user's data folder only.
inline constexpr const char* kHSortFileName = "hsort.bin";

}  // namespace veltmark
