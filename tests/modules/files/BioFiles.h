#pragma once
// Bio-sequence files as tests write them: each slot's codons and flags as arrays of bytes, 16-bit or 32-bit
// elements, as the file format allows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/files/BioData.h"
#include "platform/RecordCodec.h"

namespace veltmark::test {

// Variant element types of the file.
enum class BioElement : std::int16_t { Int16 = 2, Int32 = 3, Byte = 17 };

struct BioSlot {
    std::string name;
    std::vector<int> codons;  // the last index is codons.size() - 1
    std::vector<int> flags = {};
    BioElement element = BioElement::Byte;
    int lastIndex = -2;  // -2: the codons' last index
};

inline void writeBioArray(RecordWriter& out, const std::vector<int>& items, BioElement element) {
    if (items.empty()) {
        out.i16(0);  // an empty value
        return;
    }
    out.i16(static_cast<std::int16_t>(0x2000 | static_cast<std::int16_t>(element)));
    out.growableDescriptor(static_cast<std::int32_t>(items.size()));
    for (int v : items) {
        if (element == BioElement::Byte)
            out.u8(static_cast<std::uint8_t>(v));
        else if (element == BioElement::Int16)
            out.i16(static_cast<std::int16_t>(v));
        else
            out.i32(v);
    }
}

// The bytes of a file holding `sequences` from slot 0 on; the others without data. Sort rank of amino acid a
// in sequence s: `rank(a, s)`.
template <class Rank>
std::vector<std::uint8_t> bioFileBytes(const std::vector<BioSlot>& sequences, Rank rank) {
    std::array<BioSlot, kBioSequences> all{};
    for (std::size_t k = 0; k < sequences.size(); ++k) all[k] = sequences[k];
    for (BioSlot& s : all)
        if (s.flags.empty()) s.flags.assign(s.codons.size(), 0);
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    for (const BioSlot& s : all) out.str(s.name);
    for (const BioSlot& s : all) out.i32(s.lastIndex != -2 ? s.lastIndex : static_cast<std::int32_t>(s.codons.size()) - 1);
    for (const BioSlot& s : all) writeBioArray(out, s.codons, s.element);
    for (const BioSlot& s : all) writeBioArray(out, s.flags, s.element == BioElement::Byte ? BioElement::Int16 : s.element);
    for (int k = 0; k < kBioSequences; ++k) out.i16(0);
    for (int a = 0; a < bio::kAminoAcids; ++a)
        for (int s = 0; s < kBioSequences; ++s) out.u8(static_cast<std::uint8_t>(rank(a, s)));
    return bytes;
}

inline std::vector<std::uint8_t> bioFileBytes(const std::vector<BioSlot>& sequences) {
    return bioFileBytes(sequences, [](int a, int) { return a; });
}

}  // namespace veltmark::test
