#include <gtest/gtest.h>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/display/DisplayCatalog.h"

namespace veltmark {
namespace {

struct InfoTypesTest : ::testing::Test {
    Engine engine;
    Info& boxes = dynamic_cast<Info&>(*(installModuleTypes(engine), engine.type(TypeId::Info)));
    InfoButton& buttons = dynamic_cast<InfoButton&>(*engine.type(TypeId::InfoButton));
    bool modified() const { return engine.utilities.ChangedSinceSave; }
};

TEST_F(InfoTypesTest, ANewBoxIsWhiteOnBlackAndItsColourButtonStepsThroughSevenPairs) {
    boxes.Create();
    InfoInstance& box = *boxes.at(0);
    EXPECT_EQ(boxes.Recs[0].Name, "InfoBox-1");
    EXPECT_EQ(boxes.Recs[0].Width, 1680);
    EXPECT_EQ(boxes.Recs[0].Height, 375);
    EXPECT_EQ(box.textColour(), 0xFFFFFF);
    EXPECT_FALSE(box.whiteGround());
    std::vector<std::int32_t> colours;
    for (int k = 0; k < 7; ++k) {
        box.stepColour();
        colours.push_back(box.textColour());
    }
    EXPECT_EQ(colours, (std::vector<std::int32_t>{0xFFFF00, 0x00FF00, 0x4080FF, 0x00FFFF, 0xFF00FF, 0, 0xFFFFFF}));
    EXPECT_EQ(box.ColourStep, 0);
}

// Loading does not mark the patch modified; typing does, also after a user function wrote the text; the
// colour step starts again at 0, so the first click gives cyan, and black text comes back on white.
TEST_F(InfoTypesTest, ABoxLoadsItsTextAndColourAndTypingAfterwardsMarksThePatch) {
    boxes.Create();
    boxes.Create();
    boxes.at(0)->typeText("Caf\xC3\xA9\nsecond line");
    for (int k = 0; k < 6; ++k) boxes.at(1)->stepColour();
    ASSERT_EQ(loadPatchImage(engine, *patchImage(engine)), LoadOutcome::Loaded);
    EXPECT_FALSE(modified());
    InfoInstance& box = *boxes.at(0);
    EXPECT_EQ(box.text(), "Caf\xC3\xA9\nsecond line");
    EXPECT_TRUE(boxes.at(1)->whiteGround());
    box.stepColour();
    EXPECT_EQ(box.textColour(), 0xFFFF00);  // cyan: 0 red, 255 green, 255 blue

    box.writeText("from a function");
    EXPECT_FALSE(modified());
    EXPECT_EQ(box.Written, 1u);
    box.typeText("typed");
    EXPECT_TRUE(modified());
}

TEST_F(InfoTypesTest, TheTextAreaIsTheBoxLessItsMarginsAndNeverBelow30) {
    const struct {
        int outer, width, height;
    } cases[] = {{1680, 1380, 1575}, {330, 30, 225}, {135, 30, 30}, {0, 30, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(infoTextWidth(c.outer), c.width) << c.outer;
        EXPECT_EQ(infoTextHeight(c.outer), c.height) << c.outer;
    }
}

// A text longer than a record string holds is cut there, so what is saved is what is kept.
TEST_F(InfoTypesTest, ATextIsCutAtWhatARecordKeeps) {
    boxes.Create();
    boxes.at(0)->typeText(std::string(70000, 'x'));
    EXPECT_EQ(boxes.at(0)->text().size(), kInfoTextBytes);
}

TEST_F(InfoTypesTest, TheButtonsWindowOpensAtLeast2700By1770AndStoresTheSizeItClosedAt) {
    buttons.Create();
    InfoButtonInstance& button = *buttons.at(0);
    EXPECT_EQ(buttons.Recs[0].Name, "InfoBtn-1");
    EXPECT_EQ(button.openWidth(), 2700);
    EXPECT_EQ(button.openHeight(), 1770);
    button.closed("notes", 2000, 1500);
    EXPECT_EQ(buttons.Recs[0].Width, 2000);
    EXPECT_EQ(button.openWidth(), 2700);
    EXPECT_EQ(button.openHeight(), 1770);
    button.closed("notes", 4000, 3000);
    EXPECT_EQ(button.openWidth(), 4000);
    EXPECT_EQ(button.openHeight(), 3000);
}

// The module map lists the notes by prefix and index and acts on them by that name.
TEST_F(InfoTypesTest, TheModuleMapNamesTheNotesByPrefixAndIndex) {
    boxes.Create();
    buttons.Create();
    std::vector<std::string> names;
    std::vector<std::int16_t> pages;
    boxes.MapList(names, pages);
    buttons.MapList(names, pages);
    EXPECT_EQ(names, (std::vector<std::string>{"InfoBox-1", "InfoBtn-1"}));
    engine.utilities.SetModified(false);
    buttons.MapAct("InfoBtn-1", 1, 0);
    EXPECT_FALSE(buttons.Recs[0].live());
    EXPECT_TRUE(modified());
}

}  // namespace
}  // namespace veltmark
