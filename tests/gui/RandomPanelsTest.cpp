/*
 * Tests for the Rand, Rand3, RanPat, Corupt, URanOut and Prob panels on the clock panel fixture.
 * Each test creates an instance, builds its panel and checks captions and tooltips. It then drives
 * the panel's controls and reads back the instance's fields, or the value after a clock tick run
 * under the engine mutex. A shared template checks that a choice check box writes its instance
 * when clicked and shows the value a patch recall puts there. The Prob test opens the fill dialog
 * and the table editor from the panel through ModalAnswer.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/fill/FillDialog.h"
#include "gui/frmTablaName.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/random/RandomCatalog.h"
#include "modules/random/frmChoicePanel.h"
#include "modules/random/frmProb.h"
#include "modules/random/frmURanOut.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct RandomPanelsTest : test::ClockPanelFixture {
    // Runs one clock tick while holding the engine mutex.
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
};

TEST_F(RandomPanelsTest, RandomShowsItsCaptionsTipsAndTheValueDrawn) {
    type<Rand>(TypeId::Rand).Create();
    RandInstance& r = *type<Rand>(TypeId::Rand).at(0);
    auto& panel = this->panel<InputColumnPanel<RandInstance>>(TypeId::Rand);
    EXPECT_EQ(panel.caption(0)->text(), "Clk");
    EXPECT_EQ(panel.caption(1)->text(), "High");
    EXPECT_EQ(panel.caption(2)->text(), "Low");
    EXPECT_EQ(panel.inputButton(1)->toolTip(), "upper limit of random number to be generated");
    // The lower limit is connected and ticked first; the clock is switched on only after that.
    connect(r, RandInstance::kLower, "~ 127");
    tick();
    connect(r, RandInstance::kClock, " On (127)");
    tick();
    panel.refresh();
    // After the clock goes on, the value drawn with the lower limit at 127 is 127.
    EXPECT_EQ(panel.outBox()->value(), 127);
}

// Each check box sets its instance at a click and shows what a snapshot recall put there.
template <class Type>
void checkBoxFollowsItsInstance(test::ClockPanelFixture& f, TypeId id, const char* caption, const char* tip) {
    // Creates the instance in slot 0; each call uses a different type, so every call gets its own
    // instance and panel.
    f.type<Type>(id).Create();
    auto& inst = *f.type<Type>(id).at(0);
    auto& panel = f.panel<frmChoicePanel<typename Type::Instance>>(id);
    QCheckBox* box = panel.checkBox();
    EXPECT_EQ(box->text(), caption);
    EXPECT_EQ(box->toolTip(), tip);
    EXPECT_FALSE(box->isChecked()) << "unticked, as a new record holds 0";
    box->click();
    EXPECT_TRUE(inst.ticked());
    {
        std::lock_guard lock(f.engine.mutex);
        // Clears the stored choice and recalls the patch under the engine mutex, so the box must
        // follow a change it did not make.
        inst.rec().Choice[0] = 0;
        f.lists.PatchChangeAll();
    }
    panel.refresh();
    EXPECT_FALSE(box->isChecked());
}

TEST_F(RandomPanelsTest, TheCheckBoxesSetAndShowTheirInstances) {
    checkBoxFollowsItsInstance<Rand3>(*this, TypeId::Rand3, "", "Click in for non repeating random");
    checkBoxFollowsItsInstance<RanPat>(*this, TypeId::RanPat, "", "Click in for 1/f; out for random");
    checkBoxFollowsItsInstance<Corupt>(*this, TypeId::Corupt, "Ofst", "Click in to substitute Offset, out to add");
}

TEST_F(RandomPanelsTest, MRandOutListsTheMultiRandSlotsAndTheChannels) {
    auto& taps = type<URanOut>(TypeId::URanOut);
    taps.Create();
    auto& panel = this->panel<frmURanOut>(TypeId::URanOut);
    // The channel list holds 127 entries labelled from 1, so index 126 reads "127".
    EXPECT_EQ(panel.channelList()->count(), 127);
    EXPECT_EQ(panel.channelList()->itemText(126), "127");
    EXPECT_EQ(panel.sourceList()->count(), 1) << "\"1\" alone while there is no Multi Rand";
    EXPECT_EQ(panel.sourceList()->itemText(0), "1");

    auto& multis = type<URand>(TypeId::URand);
    for (int i = 0; i < 3; ++i) multis.Create();
    multis.Unload(1);
    panel.refresh();
    // Three Multi Rands were created and slot 1 was unloaded, yet the list keeps all three
    // entries, so the indexes still match the slots.
    EXPECT_EQ(panel.sourceList()->count(), 3) << "a free slot keeps its entry";
    panel.sourceList()->activated(2);
    panel.channelList()->activated(40);
    EXPECT_EQ(taps.at(0)->SourceIndex, 2);
    // Choosing entries writes the list indexes to the instance unchanged.
    EXPECT_EQ(taps.at(0)->ChannelIndex, 40);

    // Channel index 40 reads channel 41 of source 2, so the value placed there is the one the
    // output shows after a tick.
    engine.state<MultiRandValues>().at(41, 2) = 77;
    tick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 77);
}

TEST_F(RandomPanelsTest, ProbabilityShowsItsTableAndItsFillEditsTheTableUntilCancel) {
    type<Prob>(TypeId::Prob).Create();
    ProbInstance& prob = *type<Prob>(TypeId::Prob).at(0);
    connect(prob, ProbInstance::kTable, "~   3");
    // The name is stored padded with spaces, and the label shows it unchanged.
    engine.tables.Tables.Names[3] = "Weights             ";
    engine.tables.Tables.value(3, 0) = 9;
    tick();
    auto& panel = this->panel<frmProb>(TypeId::Prob);
    EXPECT_EQ(panel.tableButton()->text(), "3");
    EXPECT_EQ(panel.tableName()->text(), "Weights             ");
    EXPECT_EQ(panel.inputButton(ProbInstance::kTable)->toolTip(), "Select Table Number");

    ModalAnswer<FillDialog> cancel([&](FillDialog& d) {
        {
            std::lock_guard lock(engine.mutex);
            engine.state<UpdateSeq>().FillBuffer[0] = 1;
            // Stands for an edit in the fill dialog: the fill buffer's first value is written back
            // to the table under the engine mutex.
            engine.state<UpdateSeq>().ReturnFillValues();
        }
        EXPECT_EQ(engine.tables.Tables.value(3, 0), 1) << "every edit reaches the table at once";
        d.reject();
    });
    panel.fillButton()->click();
    EXPECT_TRUE(cancel.answered);
    // Cancelling the fill dialog puts back the table value from before the dialog, 9.
    EXPECT_EQ(engine.tables.Tables.value(3, 0), 9);

    connect(prob, ProbInstance::kTable, "~   4");
    tick();
    panel.refresh();
    EXPECT_EQ(panel.tableButton()->text(), "4");
    // Table 4 has no name set, so the name label is empty.
    EXPECT_EQ(panel.tableName()->text(), "");

    int opened = -1;
    ModalAnswer<frmTablaName> editor([&](frmTablaName& d) {
        // Records which table page the editor opened on before rejecting it.
        opened = d.CurrentPage();
        d.reject();
    });
    panel.tableButton()->click();
    EXPECT_TRUE(editor.answered);
    EXPECT_EQ(opened, 4) << "the table editor opens on the panel's table";
}

}  // namespace
}  // namespace veltmark
