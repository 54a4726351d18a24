#include <gtest/gtest.h>

#include <set>

#include "engine/ModuleType.h"
#include "files/PatchSectionOrder.h"
#include "files/RecordShape.h"
#include "modules/Catalog.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

TEST(SectionTable, Has197SlotsOfWhich189StandForATypeAndEightAreObsolete) {
    const auto slots = patchSectionOrder();
    ASSERT_EQ(slots.size(), 197u);
    std::vector<int> obsolete;
    for (const SectionSlot& slot : slots)
        if (slot.obsolete()) obsolete.push_back(slot.index);
    EXPECT_EQ(obsolete, (std::vector<int>{9, 10, 11, 12, 13, 67, 87, 88}));
    EXPECT_EQ(slots[128].file.table, FileTable::Old);
    EXPECT_EQ(slots[129].file.table, FileTable::New);
    EXPECT_EQ(slots[129].file.slot, 0);
    EXPECT_EQ(slots[196].file.slot, 67);
}

TEST(SectionTable, EveryTypeHasTheSlotItsRegistryRowNames) {
    std::set<TypeId> seen;
    for (const TypeInfo& info : allTypes()) {
        const SectionSlot& slot = sectionSlot(info.fileSlot);
        ASSERT_FALSE(slot.obsolete()) << info.name;
        EXPECT_EQ(slot.type->id, info.id) << info.name;
        seen.insert(info.id);
    }
    EXPECT_EQ(seen.size(), 189u);
}

TEST(SectionTable, EveryShapeGivesItsSlotsFixedBytes) {
    for (const SectionSlot& slot : patchSectionOrder())
        EXPECT_EQ(fixedBytes(slot.shape), slot.fixedBytes) << slot.index << ": " << shapeText(slot.shape);
    EXPECT_EQ(sectionSlot({FileTable::Old, 86}).fixedBytes, 20);  // Strobe: the head and an empty name
    EXPECT_EQ(shapeText(sectionSlot({FileTable::Old, 37}).shape), "18 Sx129 2304");  // Step16: the name and 128 strings
    EXPECT_EQ(shapeText(sectionSlot({FileTable::New, 15}).shape), "18 S 2 A1 A4 F20 F3 64 Sx384 1152");  // MIDIFile
    EXPECT_EQ(shapeText(sectionSlot({FileTable::Old, 125}).shape), "18 Sx6 640");  // Pick04: S S Sx4 in a row
}

TEST(SectionTable, ABlankRecordOfEverySlotTakesExactlyItsFixedBytes) {
    for (const SectionSlot& slot : patchSectionOrder()) {
        // Zeros throughout: every string and every growable array empty. One byte more stays unread.
        const std::vector<std::uint8_t> blank(static_cast<std::size_t>(slot.fixedBytes) + 1, 0);
        RecordReader in(blank);
        EXPECT_EQ(readShaped(in, slot.shape).size(), static_cast<std::size_t>(slot.fixedBytes)) << slot.index;
        EXPECT_EQ(in.remaining(), 1u) << slot.index;

        const std::vector<std::uint8_t> shortByOne(static_cast<std::size_t>(slot.fixedBytes) - 1, 0);
        RecordReader cut(shortByOne);
        EXPECT_TRUE(readShaped(cut, slot.shape).empty()) << slot.index;
        EXPECT_FALSE(cut.ok()) << slot.index;
    }
}

TEST(SectionTable, EveryValueSourceRecordBeginsWithTheHeadAndItsName) {
    for (const SectionSlot& slot : patchSectionOrder()) {
        if (slot.obsolete() || !slot.type->hasValueSource()) continue;
        ASSERT_GE(slot.shape.size(), 2u);
        EXPECT_EQ(slot.shape[0].kind, ShapeRun::Bytes) << slot.type->name;
        EXPECT_GE(slot.shape[0].count, 18) << slot.type->name;
        EXPECT_EQ(slot.shape[1].kind, ShapeRun::Strings) << slot.type->name;
    }
}

// The record a type declares must lie on disk exactly as its slot says, or files of other writers would
// not load: its shape, and so the size of a blank record, is checked against the table.
void expectRecordFitsSlot(ModuleTypeProcs& type) {
    const SectionSlot& slot = sectionSlot(type.info().fileSlot);
    type.ClearAll();  // leaves one blank record
    std::vector<std::uint8_t> bytes;
    RecordWriter out(bytes);
    ASSERT_TRUE(type.WriteRecords(out, 1)) << type.info().name;
    EXPECT_EQ(static_cast<int>(bytes.size()), slot.fixedBytes) << type.info().name;
}

TEST(SectionTable, EveryBuiltTypesBlankRecordTakesItsSlotsFixedBytes) {
    Engine engine;
    installModuleTypes(engine);
    for (ModuleTypeProcs* type : engine.orders().all) expectRecordFitsSlot(*type);
}

TEST(SectionTable, TheTestTypesFitTheSlotsTheyStandIn) {
    Engine engine;
    expectRecordFitsSlot(test::install<test::SumType>(engine, TypeId::Delay));
    expectRecordFitsSlot(test::install<test::LevelType>(engine, TypeId::Value));

    ShapeProbe probe;
    test::SumRecord record;
    record.visit(probe);
    EXPECT_EQ(probe.shape, sectionSlot({FileTable::Old, 7}).shape);  // Delay
}

// The knob, slider, matrix and radio families lay their head out with 16-bit positions, a field of their
// own and two spare bytes: 18 bytes, like every other head.
struct KnobLikeRecord : ModuleRecordHead {
    std::array<std::string, kSnapshots> Names;
    std::array<std::int16_t, 256> Values{};

    template <class IO>
    void visit(IO& io) {
        visitVariantHead(io);
        io.strings(Names);
        io.i16s(Values);
    }
};

TEST(SectionTable, TheVariantHeadTakesEighteenBytesAndKeepsItsSpareBytes) {
    ShapeProbe probe;
    KnobLikeRecord record;
    record.visit(probe);
    EXPECT_EQ(probe.shape, sectionSlot({FileTable::Old, 15}).shape);  // Knob2: 18 S Sx128 512

    record.Top = 300;
    record.Own = -3;
    record.Left = 45;
    record.Spare = 0x1234;
    record.Name = "Knob02-1";
    const std::vector<std::uint8_t> bytes = encodeRecord(record);
    EXPECT_EQ(bytes[10], 300 & 0xFF);
    EXPECT_EQ(bytes[14], 45);
    EXPECT_EQ(bytes[16], 0x34);
    EXPECT_EQ(bytes[17], 0x12);
    EXPECT_EQ(bytes[18], 8);  // the name's length

    KnobLikeRecord read;
    RecordReader in(bytes);
    read.visit(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(read.Top, 300);
    EXPECT_EQ(read.Own, -3);
    EXPECT_EQ(read.Left, 45);
    EXPECT_EQ(read.Spare, 0x1234);
    EXPECT_EQ(read.Name, "Knob02-1");
    EXPECT_EQ(encodeRecord(read), bytes);
}

}  // namespace
}  // namespace veltmark
