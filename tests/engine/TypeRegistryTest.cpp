/*
 * Checks the static type table against fixed counts: 189 rows reached by id and by name, the
 * protocol flags, value-bus blocks, the four tick orders, file slots and the modules menu. Each
 * test walks allTypes() or one of the order and menu spans and compares sets built along the way,
 * so a row added, removed or moved changes one of these numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/TypeRegistry.h"

namespace veltmark {
namespace {

// Counts the table rows for which pred holds; used to pin how many types carry each protocol flag.
int countIf(auto pred) {
    const auto types = allTypes();
    return static_cast<int>(std::count_if(types.begin(), types.end(), pred));
}

TEST(TypeRegistry, RowsAreInIdOrderWithUniqueNamesAndPrefixes) {
    ASSERT_EQ(allTypes().size(), 189u);
    std::set<std::string_view> names, prefixes;
    for (const TypeInfo& t : allTypes()) {
        // typeInfo must return the very row the table holds for that id.
        EXPECT_EQ(&typeInfo(t.id), &t);
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
        if (!t.prefix.empty()) {
            EXPECT_TRUE(prefixes.insert(t.prefix).second) << t.prefix;
        }
    }
    EXPECT_EQ(prefixes.size(), 188u);  // the mouse pad stores no name
    // Lookup by name is exact, and an unknown name gives null.
    EXPECT_EQ(findType("Div")->prefix, "Div-");
    EXPECT_EQ(findType("Corupt")->prefix, "Crupt-");
    EXPECT_EQ(findType("nothing"), nullptr);
}

TEST(TypeRegistry, ProtocolVariantsHaveTheirCounts) {
    EXPECT_EQ(countIf([](const TypeInfo& t) { return t.hasValueSource(); }), 166);
    // UCXV and UFXV relink too: without it a recall after the name list changed wires the wrong sources.
    EXPECT_EQ(countIf([](const TypeInfo& t) { return t.relinkInputs; }), 154);
    EXPECT_EQ(countIf([](const TypeInfo& t) { return t.resetInputs; }), 161);
    EXPECT_EQ(countIf([](const TypeInfo& t) { return t.patchChangeEach; }), 185);
    EXPECT_EQ(countIf([](const TypeInfo& t) { return t.tick == Tick::None; }), 1);
    // A type that relinks its stored connections also remaps its cached ones.
    EXPECT_EQ(countIf([](const TypeInfo& t) { return t.relinkInputs && !t.resetInputs; }), 0);
}

TEST(TypeRegistry, BlocksAreDistinctAndLeaveTheReservedOnesFree) {
    std::set<int> blocks;
    for (const TypeInfo& t : allTypes())
        if (t.hasValueSource()) {
            EXPECT_TRUE(blocks.insert(t.typeBlock).second) << t.name;
        }
    for (int reserved : {0, 1, 13, 17, 58, 75, 156, 159, 173, 176, 181, 199}) EXPECT_FALSE(blocks.count(reserved)) << reserved;
    // Pins busAddress(0) for Step12, so a change in how addresses follow from blocks shows here.
    EXPECT_EQ(typeInfo(TypeId::Step12).busAddress(0), 21120);
}

TEST(TypeRegistry, TickOrdersCoverEachGroupOnce) {
    const std::pair<std::span<const TypeId>, Tick> groups[] = {
        {sourceOrder(), Tick::Source}, {processingOrder(), Tick::Processing},
        {displayOrder(), Tick::Display}, {outputOrder(), Tick::Output}};
    std::set<TypeId> seen;
    // Each id must carry the tick of the order it appears in, and must appear in only one order.
    for (auto [order, tick] : groups) {
        for (TypeId id : order) {
            EXPECT_EQ(typeInfo(id).tick, tick) << typeInfo(id).name;
            EXPECT_TRUE(seen.insert(id).second) << typeInfo(id).name;
        }
    }
    EXPECT_EQ(sourceOrder().size(), 26u);
    EXPECT_EQ(processingOrder().size(), 147u);
    EXPECT_EQ(displayOrder().size(), 5u);
    EXPECT_EQ(outputOrder().size(), 10u);
    // 26 + 147 + 5 + 10 = 188 ids; the one row with Tick::None, UFSldr, is in none of the orders.
    EXPECT_EQ(seen.size(), 188u);
    EXPECT_EQ(typeInfo(TypeId::UFSldr).tick, Tick::None);
    // The last kMidiInputTypeCount source entries start at MIDICCIn.
    EXPECT_EQ(sourceOrder().last(kMidiInputTypeCount).front(), TypeId::MIDICCIn);
    EXPECT_EQ(outputOrder().back(), TypeId::Chain);
    // A tap follows its parent, so it reads the parent's value of the same pass.
    auto at = [](TypeId id) { return std::find(processingOrder().begin(), processingOrder().end(), id); };
    EXPECT_LT(at(TypeId::Matrix16x8), at(TypeId::MOut4x4));
    EXPECT_LT(at(TypeId::Minus), at(TypeId::Carry));
    EXPECT_LT(at(TypeId::Delay), at(TypeId::DLTap));
}

TEST(TypeRegistry, EveryTypeHasOneFileSlot) {
    std::set<std::pair<FileTable, int>> slots;
    for (const TypeInfo& t : allTypes()) {
        // The Old table has slots 0 to 128 and the New table 0 to 67; each (table, slot) pair may
        // belong to only one type.
        const int limit = t.fileSlot.table == FileTable::Old ? 129 : 68;
        EXPECT_GE(t.fileSlot.slot, 0);
        EXPECT_LT(t.fileSlot.slot, limit) << t.name;
        EXPECT_TRUE(slots.insert({t.fileSlot.table, t.fileSlot.slot}).second) << t.name;
    }
    // These Old slots must stay unused.
    for (int obsolete : {9, 10, 11, 12, 13, 67, 87, 88}) EXPECT_FALSE(slots.count({FileTable::Old, obsolete}));
    EXPECT_EQ(typeInfo(TypeId::Div).fileSlot.slot, 8);
    EXPECT_EQ(typeInfo(TypeId::T127).fileSlot.table, FileTable::New);
    EXPECT_EQ(typeInfo(TypeId::T127).fileSlot.slot, 67);
}

TEST(TypeRegistry, TheModulesMenuOffersEveryTypeOnceInItsGroup) {
    // The group sizes add up to 189 (16 + 8 + 13 + ... + 16), so together with the duplicate check
    // every type appears in exactly one group.
    const std::map<std::string_view, int> sizes = {
        {"Values", 16}, {"Clocks", 8}, {"Logic", 13}, {"UserFunc", 11}, {"Patterns", 3}, {"Matrix", 12},
        {"Knobs", 6}, {"Steps", 7}, {"Sliders", 9}, {"Runs", 8}, {"Pages", 7}, {"Files", 8}, {"Random", 7},
        {"Fractals", 7}, {"Events", 10}, {"Switch", 8}, {"Math", 12}, {"Process", 10}, {"Display", 11},
        {"MIDI", 16}};
    std::set<TypeId> seen;
    ASSERT_EQ(modulesMenu().size(), 20u);
    for (const MenuGroupLayout& g : modulesMenu()) {
        EXPECT_EQ(static_cast<int>(g.entries.size()), sizes.at(g.caption)) << g.caption;
        for (TypeId id : g.entries) {
            // An entry's group must match the menu field of that entry's own row.
            EXPECT_EQ(typeInfo(id).menu, g.menu);
            EXPECT_TRUE(seen.insert(id).second);
        }
    }
    EXPECT_EQ(seen.size(), 189u);
    EXPECT_EQ(modulesMenu()[0].submenu, "Pickers");
    EXPECT_EQ(typeInfo(TypeId::MOut12x8).caption, "MOut12x8");
    EXPECT_EQ(typeInfo(TypeId::UCalc4).caption, "UFV - 0-4  Ins");
}

}  // namespace
}  // namespace veltmark
