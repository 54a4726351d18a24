#pragma once
#include <cstdint>
#include <string>

namespace veltmark {

// The leading fields of every instance record: 18 bytes on disk, then the name. In memory every family
// uses this one struct; on disk most records lay it out with 32-bit Top and Left (visitHead), while the
// knob, slider, matrix and radio records use a variant with 16-bit positions, a field of the family's own
// and two spare bytes (visitVariantHead), kept here so that a loaded record is written back unchanged.
struct ModuleRecordHead {
    std::int16_t InUse = 0;     // -1 while the slot holds an instance, 0 when free
    std::int16_t On = 0;        // -1 enabled, 0 disabled (still pages, computes nothing)
    std::int16_t ModNum = 0;    // module number of the instance's value source; 0 without one
    std::int16_t Priority = 0;  // the pass 0..6 that updates a processing instance
    std::int16_t Page = 0;      // desktop page 0..15
    std::int32_t Top = 0;       // panel position in twips, copied from the panel before saving
    std::int32_t Left = 0;
    std::int16_t Own = 0;       // variant head only: the family's own field (knob option bits)
    std::int16_t Spare = 0;     // variant head only: two bytes carried through unchanged
    std::string Name;

    bool live() const { return InUse != 0; }

    template <class IO>
    void visitHead(IO& io) {
        visitHeadFields(io);
        io.str(Name);
    }

    // The head before the name, for the records that put fields of their own between the two.
    template <class IO>
    void visitHeadFields(IO& io) {
        io.i16(InUse);
        io.i16(On);
        io.i16(ModNum);
        io.i16(Priority);
        io.i16(Page);
        io.i32(Top);
        io.i32(Left);
    }

    template <class IO>
    void visitVariantHead(IO& io) {
        io.i16(InUse);
        io.i16(On);
        io.i16(ModNum);
        io.i16(Priority);
        io.i16(Page);
        io.i32as16(Top);
        io.i16(Own);
        io.i32as16(Left);
        io.i16(Spare);
        io.str(Name);
    }
};

}  // namespace veltmark
