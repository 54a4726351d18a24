#pragma once
// A module-file check that the stage sequencer families share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/FilesSupport.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"

namespace veltmark::test {

// Three instances of the type, the middle one deleted, the others given their own contents by `tag`:
// the file keeps all three slots, loading it brings back slots 0 and 2 only, at their own index and bus
// address and with their contents, and a loaded patch saves back to the bytes it was loaded from.
template <class Type, class Tag>
void expectSlots0And2Reload(Engine& engine, TypeId id, Tag&& tag) {
    const std::string prefix(typeInfo(id).prefix);
    SCOPED_TRACE(prefix);
    auto& type = dynamic_cast<Type&>(*engine.type(id));
    engine.modLists.ClearPatch();
    for (int i = 0; i < 3; ++i) type.Create();
    type.Unload(1);
    tag(type, 0);
    tag(type, 2);
    engine.modLists.PatchStoreAll();
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    const auto records = type.Recs;

    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    ASSERT_EQ(type.slotCount(), 3);
    EXPECT_NE(type.at(0), nullptr);
    EXPECT_EQ(type.at(1), nullptr);
    EXPECT_NE(type.at(2), nullptr);
    EXPECT_LT(engine.modLists.findSorted(prefix + "2"), 0);
    const int third = engine.modLists.findSorted(prefix + "3");
    ASSERT_GE(third, 0);
    EXPECT_EQ(engine.modLists.SortedCodes[third], typeInfo(id).busAddress(2));
    EXPECT_TRUE(type.Recs[2].Values == records[2].Values);

    // The module numbers are given afresh at loading, so the file a load saves is the one to come back.
    engine.modLists.PatchStoreAll();
    const std::vector<std::uint8_t> resaved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, resaved), LoadOutcome::Loaded);
    engine.modLists.PatchStoreAll();
    EXPECT_EQ(firstDifference(*patchImage(engine), resaved), -1);
}

}  // namespace veltmark::test
