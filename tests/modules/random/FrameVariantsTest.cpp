// The variants of the type frame that the random, picture and file groups use beside the plain one.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/ProbeType.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

// A type without a value source (Chain): its instances take no module number and no name in the list of
// sources, are updated on every tick after the outputs, and leave the list as it was when deleted.
TEST(FrameVariantsTest, ATypeWithoutAValueSourceListsNoNameAndRunsOnEveryTick) {
    Engine engine;
    auto& chain = test::install<test::ProbeType>(engine, TypeId::Chain);
    const std::vector<std::string> names = engine.modLists.SortedNames;
    chain.Create();
    chain.Create();
    EXPECT_TRUE(chain.HasInstances());
    EXPECT_EQ(chain.Recs[1].Name, "Chain-2");
    EXPECT_EQ(chain.Recs[1].ModNum, 0);
    EXPECT_EQ(engine.modLists.SortedNames, names);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);

    chain.Recs[1].Priority = 5;  // a pass number means nothing to it
    engine.modLists.ClockTick();
    EXPECT_EQ(chain.at(0)->updates, 1);
    EXPECT_EQ(chain.at(1)->updates, 1);

    engine.utilities.SetModified(false);
    chain.Unload(0);
    EXPECT_EQ(chain.at(0), nullptr);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    EXPECT_EQ(engine.modLists.SortedNames, names);
    chain.Create();
    EXPECT_EQ(chain.Recs[0].Name, "Chain-1") << "the freed slot is taken again";
}

}  // namespace
}  // namespace veltmark
