/*
 * Keeps each section slot's records as the exact bytes read from the file, plus the end offset of
 * every record inside those bytes, so they can be written back unchanged. read walks the records
 * by the slot's shape, noting offsets relative to where it started, then copies the whole consumed
 * span at once. record, live and name all slice that copy by the stored ends.
 */
#include "files/UnbuiltRecords.h"

#include "platform/Windows1252.h"

namespace veltmark {

std::span<const std::uint8_t> UnbuiltRecords::Section::record(int i) const {
    // Record 0 starts at offset 0 and record i starts where record i-1 ends; e.g. ends {6, 14}
    // give record 1 bytes 6 to 13.
    const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
    return std::span<const std::uint8_t>(bytes).subspan(begin, ends[i] - begin);
}

bool UnbuiltRecords::read(const SectionSlot& slot, RecordReader& in, int count) {
    const std::size_t start = in.position();
    Section section;
    section.ends.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The partly filled local section is discarded here, so sections_ keeps its earlier
        // records.
        if (readShaped(in, slot.shape).empty()) return false;
        section.ends.push_back(static_cast<std::uint32_t>(in.position() - start));
    }
    const std::span<const std::uint8_t> all = in.since(start);
    section.bytes.assign(all.begin(), all.end());
    sections_[slot.index] = std::move(section);
    return true;
}

void UnbuiltRecords::write(const SectionSlot& slot, RecordWriter& out) const { out.bytes(sections_[slot.index].bytes); }

void UnbuiltRecords::clear() {
    for (Section& s : sections_) s = Section{};
}

bool UnbuiltRecords::live(const SectionSlot& slot, int i) const {
    const std::span<const std::uint8_t> r = sections_[slot.index].record(i);
    return codec::load<std::int16_t>(r.data()) != 0;
}

std::string UnbuiltRecords::name(const SectionSlot& slot, int i) const {
    // The name is the record's first string, after the numeric fields of the head.
    const std::span<const std::uint8_t> r = sections_[slot.index].record(i);
    // The 16-bit length sits at the offset given by the count of the shape's first entry, and the
    // characters follow right after it.
    const auto at = static_cast<std::size_t>(slot.shape.front().count);
    const std::uint16_t length = codec::load<std::uint16_t>(r.data() + at);
    return fromWindows1252({reinterpret_cast<const char*>(r.data() + at + 2), length});
}

}  // namespace veltmark
