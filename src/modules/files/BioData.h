#pragma once
// What the bio modules share: the genetic-code tables and the program's one set of 24 bio sequences, read
// from bio-sequence files (".bst"), with the status words the Bio Sequencers publish for the Bio Flags.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltmark {

class Engine;

namespace bio {

// Bases 0..3 are G, A, C, T; codon c = 16 b1 + 4 b2 + b3, the first base most significant; amino acids
// 0..20, 20 standing for a stop codon.
inline constexpr int kCodons = 64;
inline constexpr int kAminoAcids = 21;
inline constexpr int kStop = 20;
inline constexpr std::string_view kBaseLetters = "GACT";
inline constexpr std::string_view kAminoLetters = "IFVLWAGMCYPTSHNQDEKR?";
inline constexpr std::array<std::string_view, kAminoAcids> kAminoNames = {
    "ILE", "PHE", "VAL", "LEU", "TRP", "ALA", "GLY", "MET", "CYS", "TYR", "PRO",
    "THR", "SER", "HIS", "ASN", "GLN", "ASP", "GLU", "LYS", "ARG", "ZOT"};
// The standard genetic code: the one-letter amino acid of each codon in codon order (GGG, GGA, ... TTT).
inline constexpr std::string_view kCodeByCodon =
    "GGGGEEDDAAAAVVVV"
    "RRSSKKNNTTTTMIII"
    "RRRRQQHHPPPPLLLL"
    "W?CC??YYSSSSLLFF";

inline constexpr std::array<std::uint8_t, kCodons> kCodonToAmino = [] {
    std::array<std::uint8_t, kCodons> t{};
    for (int c = 0; c < kCodons; ++c) t[c] = static_cast<std::uint8_t>(kAminoLetters.find(kCodeByCodon[c]));
    return t;
}();

// The codon read on the other strand: each base complemented (G with C, A with T), the three reversed.
inline constexpr std::array<std::uint8_t, kCodons> kRevCompCodon = [] {
    constexpr int complement[4] = {2, 3, 0, 1};
    std::array<std::uint8_t, kCodons> t{};
    for (int c = 0; c < kCodons; ++c)
        t[c] = static_cast<std::uint8_t>(16 * complement[c % 4] + 4 * complement[(c / 4) % 4] + complement[c / 16]);
    return t;
}();

inline char BaseLetter(int b) { return kBaseLetters[static_cast<std::size_t>(b & 3)]; }
inline std::string CodonName(int c) {
    return {BaseLetter(c >> 4), BaseLetter(c >> 2), BaseLetter(c)};
}
inline int CodonToAminoIndex(int c) { return kCodonToAmino[static_cast<std::size_t>(c & 63)]; }
inline std::string_view CodonAminoName(int c) { return kAminoNames[static_cast<std::size_t>(CodonToAminoIndex(c))]; }
inline char CodonAminoLetter(int c) { return kAminoLetters[static_cast<std::size_t>(CodonToAminoIndex(c))]; }
inline int ReverseComplement(int c) { return kRevCompCodon[static_cast<std::size_t>(c & 63)]; }

}  // namespace bio

inline constexpr int kBioSequences = 24;

// One numbered sequence: its codons in reading order, each with a flag word (bits 0..6 open bracket kinds
// 1..7, bits 7..13 close them). A last index below 1 marks a slot without data; a slot with data holds at
// least last index + 1 codons and flags.
struct BioSequence {
    std::string Name;  // the file it came from
    std::int32_t LastIndex = 0;
    std::vector<std::uint8_t> Codons;
    std::vector<std::uint16_t> Flags;
    std::int16_t Reserved = 0;

    bool hasData() const { return LastIndex >= 1; }
};

// The contents of a bio-sequence file.
struct BioSequenceFile {
    std::array<BioSequence, kBioSequences> Seq;
    std::array<std::uint8_t, kBioSequences * bio::kAminoAcids> SortRank{};  // amino acid a of sequence s at 24 a + s
};

// Reads a bio-sequence file's bytes, checked whole: none when it is damaged (short, a length past its end,
// a codon outside 0..63, an array of a slot with data shorter than its last index + 1).
std::optional<BioSequenceFile> parseBioSequences(std::span<const std::uint8_t> bytes);

// The program's set (engine.state<BioSequenceSet>()), with the Bio Sequencers' status words: bit 14 the end
// mark, bit 15 the start mark, the rest the current codon's flags.
struct BioSequenceSet {
    static constexpr int kStatusWords = 129;

    BioSequenceFile Set;
    std::array<std::uint16_t, kStatusWords> BioStatus{};
    std::uint32_t Generation = 0;  // counts the loads, so that running sequencers see a new set

    const BioSequence& sequence(int s) const { return Set.Seq[static_cast<std::size_t>(s)]; }
    std::uint8_t sortRank(int amino, int s) const {
        return Set.SortRank[static_cast<std::size_t>(kBioSequences * amino + s)];
    }
};

// Loads a bio-sequence file into the set; false, changing nothing, when it cannot be read or is damaged.
// Engine lock held.
bool LoadBioSequenceFile(Engine& engine, const std::filesystem::path& path);
// "default.bst" from the user's data folder, else the shipped one; nothing when there is none.
void LoadDefaultBioSequences(Engine& engine);
// Lets the side-file loader of module files load bio sequences.
void installBioSequenceLoaders(Engine& engine);

}  // namespace veltmark
