/*
 * Reads bio-sequence files into the engine's BioSequenceSet. A file holds, for the 24 slots in
 * order, their names and last indices, a codon variant and a flag variant per slot, a reserved
 * word each and the sort-rank table. parseBioSequences reads all of it before checking each slot
 * with data against its arrays and value ranges. LoadBioSequenceFile replaces the set only after a
 * whole parse succeeds and bumps Generation, and installBioSequenceLoaders hands both loaders to
 * the engine's file hooks.
 */
#include "modules/files/BioData.h"

#include "engine/Engine.h"
#include "platform/FileBytes.h"
#include "platform/RecordCodec.h"

namespace veltmark {
namespace {

// A bio-sequence file is a few megabytes at most; a larger one is no such file.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// A variant's type code carries this bit for an array; the element type sits in the low twelve
// bits.
constexpr std::int16_t kArrayFlag = 0x2000;
constexpr std::int16_t kTypeMask = 0x0FFF;
// Variant type codes whose values are plain numbers, with their widths in bytes.
constexpr struct {
    std::int16_t code;
    // Bytes that follow the code; 0 means the code stands alone and nothing more is taken.
    std::uint8_t width;
} kNumberTypes[] = {{0, 0}, {1, 0}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {6, 8}, {7, 8}, {11, 2}, {17, 1}};
constexpr std::int16_t kString = 8;
constexpr std::int16_t kInt16 = 2;
constexpr std::int16_t kInt32 = 3;
constexpr std::int16_t kByte = 17;

// Gives -1 for a code missing from the table, which callers treat as damage; 0 is a real width, so
// callers test < 0 and <= 0 separately.
int widthOf(std::int16_t code) {
    for (const auto& t : kNumberTypes)
        if (t.code == code) return t.width;
    return -1;
}

// One variant value: an array of integers as 32-bit values, or anything else skipped.
struct Variant {
    bool isArray = false;
    std::vector<std::int32_t> items;
};

// Consumes one whole variant from the stream and fills v only for arrays of byte, 16-bit or 32-bit
// integers; false on a read failure, a stray bit or an unknown code.
bool readVariant(RecordReader& in, Variant& v) {
    std::int16_t code = 0;
    in.i16(code);
    if (!in.ok()) return false;
    if (code & kArrayFlag) {
        const std::int16_t element = code & kTypeMask;
        const int width = widthOf(element);
        // Any bit outside the flag and type fields, or an array of an unknown or zero-width
        // element type, is rejected.
        if ((code & ~(kArrayFlag | kTypeMask)) != 0 || width <= 0) return false;
        std::int32_t count = 0;
        if (!in.growableDescriptor(static_cast<std::size_t>(width), count)) return false;
        // The bytes of every element are taken even when the elements are not kept, so the stream
        // stays lined up on the next variant.
        const std::uint8_t* p = in.take(static_cast<std::size_t>(count) * static_cast<std::size_t>(width));
        if (!p) return false;
        // An array of any other element type is skipped with isArray false, which
        // parseBioSequences rejects for a slot that has data.
        v.isArray = element == kByte || element == kInt16 || element == kInt32;
        if (!v.isArray) return true;
        v.items.resize(static_cast<std::size_t>(count));
        for (std::int32_t& item : v.items) {
            // Elements widen to 32 bits by their type: an Int16 element 0xFFFF loads as -1, a byte
            // 0xFF as 255.
            item = element == kByte    ? *p
                   : element == kInt16 ? codec::load<std::int16_t>(p)
                                       : codec::load<std::int32_t>(p);
            p += width;
        }
        return true;
    }
    // A string carries its own length, so it is read and dropped.
    if (code == kString) {
        std::string skipped;
        in.str(skipped);
        return in.ok();
    }
    const int width = widthOf(code);
    if (width < 0) return false;
    if (width > 0) in.take(static_cast<std::size_t>(width));
    return in.ok();
}

}  // namespace

std::optional<BioSequenceFile> parseBioSequences(std::span<const std::uint8_t> bytes) {
    RecordReader in(bytes);
    BioSequenceFile f;
    for (BioSequence& s : f.Seq) in.str(s.Name);
    for (BioSequence& s : f.Seq) in.i32(s.LastIndex);
    if (!in.ok()) return std::nullopt;
    std::array<Variant, kBioSequences> codons;
    std::array<Variant, kBioSequences> flags;
    for (Variant& v : codons)
        if (!readVariant(in, v)) return std::nullopt;
    for (Variant& v : flags)
        if (!readVariant(in, v)) return std::nullopt;
    for (BioSequence& s : f.Seq) in.i16(s.Reserved);
    in.u8s(f.SortRank);
    if (!in.ok()) return std::nullopt;

    // Slots without data keep empty codon and flag vectors; a slot with data copies exactly
    // LastIndex + 1 entries, e.g. LastIndex 9 takes items 0..9 even when its arrays hold more.
    for (std::size_t k = 0; k < f.Seq.size(); ++k) {
        BioSequence& s = f.Seq[k];
        if (!s.hasData()) continue;
        const std::size_t n = static_cast<std::size_t>(s.LastIndex) + 1;
        if (!codons[k].isArray || !flags[k].isArray || codons[k].items.size() < n || flags[k].items.size() < n)
            return std::nullopt;
        s.Codons.resize(n);
        s.Flags.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t c = codons[k].items[i];
            const std::int32_t w = flags[k].items[i];
            // Flags accept -32768..65535, so a word stored either signed or unsigned fits the
            // uint16; e.g. -1 becomes 0xFFFF.
            if (c < 0 || c >= bio::kCodons || w < -32768 || w > 65535) return std::nullopt;
            s.Codons[i] = static_cast<std::uint8_t>(c);
            s.Flags[i] = static_cast<std::uint16_t>(w);
        }
    }
    return f;
}

bool LoadBioSequenceFile(Engine& engine, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, kMaxFileBytes, bytes)) return false;
    std::optional<BioSequenceFile> read = parseBioSequences(bytes);
    if (!read) return false;
    BioSequenceSet& set = engine.state<BioSequenceSet>();
    // The set changes only here, after a full parse, so a damaged file leaves the previous set as
    // it was; BioStatus is not touched.
    set.Set = std::move(*read);
    ++set.Generation;
    return true;
}

void LoadDefaultBioSequences(Engine& engine) {
    // The result is ignored: a missing or damaged default leaves the current set.
    LoadBioSequenceFile(engine, engine.folders.findDefault("default.bst"));
}

void installBioSequenceLoaders(Engine& engine) {
    // The hooks capture the engine by reference, so they must not be called after it is gone.
    engine.fileHooks.LoadBioSequenceFile = [&engine](const std::filesystem::path& path) {
        return LoadBioSequenceFile(engine, path);
    };
    engine.fileHooks.LoadDefaultBioSequences = [&engine] { LoadDefaultBioSequences(engine); };
}

}  // namespace veltmark
