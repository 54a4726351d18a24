#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/PatchSectionOrder.h"
#include "platform/RecordCodec.h"

namespace veltmark {

// The records of module types that this program does not build (yet), kept as the bytes the file held,
// so that a patch loads and saves back byte for byte whatever types exist. Each slot's records are walked
// by the slot's shape, which checks every length against the file. Kept in the engine
// (engine.state<UnbuiltRecords>()); cleared with the patch.
class UnbuiltRecords {
public:
    // Replaces the slot's records by `count` records read from the file; false (records unchanged) when
    // the file ends inside one.
    bool read(const SectionSlot& slot, RecordReader& in, int count);
    int count(const SectionSlot& slot) const { return sections_[slot.index].count(); }
    // Appends the slot's records as they were read.
    void write(const SectionSlot& slot, RecordWriter& out) const;
    void clear();
    void patchCleared() { clear(); }

    // For the slots of types with a value source, whose records begin with the instance head: whether
    // record i holds an instance, and its name.
    bool live(const SectionSlot& slot, int i) const;
    std::string name(const SectionSlot& slot, int i) const;

private:
    struct Section {
        std::vector<std::uint8_t> bytes;   // the records one after another
        std::vector<std::uint32_t> ends;   // where each record ends in `bytes`
        int count() const { return static_cast<int>(ends.size()); }
        std::span<const std::uint8_t> record(int i) const;
    };

    std::array<Section, kSectionSlots> sections_;
};

}  // namespace veltmark
