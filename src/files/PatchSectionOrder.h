#pragma once
#include <span>
#include <string_view>

#include "engine/TypeRegistry.h"
#include "files/RecordShape.h"

namespace veltmark {

inline constexpr int kOldSlots = 129;
inline constexpr int kNewSlots = 68;
inline constexpr int kSectionSlots = kOldSlots + kNewSlots;

// One slot of the fixed order in which a module file holds its record sections: the old table's slots
// 0..128, then the new table's 0..67. Eight old slots stand for types that no longer exist; files of
// earlier writers may still hold records there, which are read in the slot's shape and dropped.
struct SectionSlot {
    int index;                 // 0..196, the position in file order
    FileSlot file;             // table and slot number, as the header counts it
    const TypeInfo* type;      // nullptr for an obsolete slot
    int fixedBytes;            // one record with empty strings and empty growable arrays
    RecordShape shape;         // the record's layout on disk

    bool obsolete() const { return type == nullptr; }
};

// All 197 slots in file order.
std::span<const SectionSlot> patchSectionOrder();
const SectionSlot& sectionSlot(FileSlot file);

}  // namespace veltmark
