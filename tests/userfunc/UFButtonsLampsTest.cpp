// The user-function panels with press buttons (UC1, UF2) and with sixteen inputs and lamps (UCXV, UFXV) in
// a played patch.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/SystemSources.h"
#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "platform/RecordCodec.h"
#include "userfunc/modules/UC1.h"
#include "userfunc/modules/UCXV.h"
#include "userfunc/modules/UF2.h"
#include "userfunc/modules/UFV.h"
#include "userfunc/modules/UFXV.h"

namespace veltmark::userfunc {
namespace {

struct UFButtonsLampsTest : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;
    UserFunctions& uf = engine.state<UserFunctions>();

    UFButtonsLampsTest() {
        installModuleTypes(engine);
        uf.RegisterFormulaLibrary();
        engine.timers.ResetPending = false;
    }
    template <class Type>
    Type& type(TypeId id) {
        return dynamic_cast<Type&>(*engine.type(id));
    }
    void slot(int n, const std::string& text) {
        const int handle = uf.parser.ucParse("fnEval(" + text + ")");
        ASSERT_NE(handle, 0) << text << ": " << uf.parser.GetParserErrorText();
        uf.SlotExpr[static_cast<std::size_t>(n)] = handle;
    }
    std::int16_t constant(int value) const {
        return static_cast<std::int16_t>(lists.findSorted(systemSourceName(Source::Constant0 + value)));
    }
    void tick() { lists.ClockTick(); }
};

template <std::size_t N>
std::array<bool, N> pressed(std::initializer_list<int> bits) {
    std::array<bool, N> a{};
    std::size_t i = 0;
    for (int b : bits) a[i++] = b != 0;
    return a;
}

// UC1 reads its press buttons as In2 .. In4 and evaluates on the rises of its clock; a hidden button is
// still read as it was left.
TEST_F(UFButtonsLampsTest, UC1ReadsItsButtonsAsTheInputsAfterIn1) {
    auto& uc1s = type<UC1>(TypeId::UCalc1);
    uc1s.Create();
    UC1Instance& uc1 = *uc1s.at(0);
    EXPECT_EQ(uc1s.Recs[0].Name, "UC1-01");
    EXPECT_EQ(uc1s.Recs[0].ButtonCount, 3);
    slot(0, "out(in1 + 10 * in2 + 20 * in3 + 40 * in4), nLED(1)");
    uc1.connectInput(1, constant(5));
    uc1.toggleButton(0);
    tick();  // the clock reads 0: armed
    uc1.connectInput(0, constant(1));
    tick();
    EXPECT_EQ(uc1.output(), 15) << "In1 5, In2 pressed";
    EXPECT_EQ(uc1s.Recs[0].ButtonCount, 1);
    uc1.toggleButton(2);
    tick();
    EXPECT_EQ(uc1.output(), 15) << "a button alone starts no evaluation";
    uc1.connectInput(0, constant(126));
    tick();
    EXPECT_EQ(uc1.output(), 55) << "In4 is hidden and still read";
}

// LED presses and releases only the buttons whose bit changed since the last pattern; patterns for
// buttons that do not exist change nothing.
TEST_F(UFButtonsLampsTest, LedPressesTheButtonsWhoseBitsChanged) {
    auto& uc1s = type<UC1>(TypeId::UCalc1);
    auto& uf2s = type<UF2>(TypeId::UCalc2);
    uc1s.Create();
    uf2s.Create();
    UC1Instance& uc1 = *uc1s.at(0);
    UF2Instance& uf2 = *uf2s.at(0);
    uc1.connectInput(0, constant(126));
    struct Step {
        int led;
        bool userReleasesFirst;  // the user releases the first button before this update
        std::array<bool, 3> pressed;
    };
    const auto play = [&](auto& inst, std::initializer_list<Step> steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.led);
            slot(0, "LED(" + std::to_string(s.led) + ")");
            if (s.userReleasesFirst) inst.toggleButton(0);
            tick();
            for (std::size_t i = 0; i < inst.Pressed.size(); ++i) EXPECT_EQ(inst.Pressed[i], s.pressed[i]) << i;
        }
    };
    play(uc1, {{5, false, {true, false, true}},
               {7, false, {true, true, true}},
               {7, true, {false, true, true}},  // a repeated pattern leaves the user's click
               {8, false, {false, true, true}},
               {-1, false, {false, true, true}}});
    uc1s.Unload(0);
    play(uf2, {{2, false, {false, true}},
               {3, false, {true, true}},
               {4, false, {true, true}},
               {-1, false, {true, true}}});
}

// nLED sets the buttons shown, limited to the type's buttons, and a saved patch brings the count back; the
// buttons pressed belong to each snapshot.
TEST_F(UFButtonsLampsTest, ButtonCountsAndPressedButtonsComeBackFromTheFile) {
    auto& uc1s = type<UC1>(TypeId::UCalc1);
    auto& uf2s = type<UF2>(TypeId::UCalc2);
    uc1s.Create();
    uf2s.Create();
    uc1s.at(0)->connectInput(0, constant(126));
    const struct {
        int n, uc1, uf2;
    } cases[] = {{1, 1, 1}, {3, 3, 2}, {5, 3, 2}, {9, 3, 2}, {0, 0, 0}, {2, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        slot(0, "nLED(" + std::to_string(c.n) + ")");
        tick();
        EXPECT_EQ(uc1s.Recs[0].ButtonCount, c.uc1);
        EXPECT_EQ(uf2s.Recs[0].ButtonCount, c.uf2);
    }
    uc1s.at(0)->toggleButton(1);
    uf2s.at(0)->toggleButton(1);
    lists.PatchStoreAll();
    EXPECT_EQ(uc1s.Recs[0].SnapButtons[0], 2);
    EXPECT_EQ(uf2s.Recs[0].SnapButtons[0], 2);

    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(uc1s.at(0)->shownValueInputs(), 2);
    EXPECT_EQ(uf2s.at(0)->shownValueInputs(), 2);
    lists.PatchChangeAll();
    EXPECT_EQ(uc1s.at(0)->Pressed, pressed<3>({0, 1, 0}));
    EXPECT_EQ(uf2s.at(0)->Pressed, pressed<2>({0, 1}));
}

// A ToolTip request reaches the clock or input buttons and every press button; a label request sets the
// text line once.
TEST_F(UFButtonsLampsTest, TipsAndTheTextLineFollowTheSlot) {
    auto& uc1s = type<UC1>(TypeId::UCalc1);
    auto& uf2s = type<UF2>(TypeId::UCalc2);
    uc1s.Create();
    uf2s.Create();
    uc1s.at(0)->connectInput(0, constant(126));
    slot(0, "ToolTip(\"c\", \"a\", \"b\", \"d\", \"e\"), TxtLabel(\"hello\"), nLED(0)");
    tick();
    EXPECT_EQ(uc1s.at(0)->Tips, (std::array<std::string, 5>{"c", "a", "b", "d", "e"}));
    EXPECT_EQ(uf2s.at(0)->Tips, (std::array<std::string, 4>{"a", "b", "d", "e"})) << "bank 0 shows nowhere";
    EXPECT_EQ(uc1s.at(0)->LastLabel, "hello");
    EXPECT_EQ(uf2s.at(0)->LastLabel, "hello");
}

// The lamps follow LED requests only while a value input shows; UCXV's clock lamp is bit 16, UFXV's lamps
// beyond the inputs shown keep their state while the pattern is remembered.
TEST_F(UFButtonsLampsTest, LampsFollowLedOnlyWhereInputsShow) {
    auto& ucxvs = type<UCXV>(TypeId::UCalcXC);
    auto& ufxvs = type<UFXV>(TypeId::UCalcXV);
    ucxvs.Create();
    ufxvs.Create();
    UCXVInstance& ucxv = *ucxvs.at(0);
    UFXVInstance& ufxv = *ufxvs.at(0);
    EXPECT_EQ(ucxvs.Recs[0].Name, "UCVX-01");
    EXPECT_EQ(ufxvs.Recs[0].Name, "UFVX-01");
    EXPECT_EQ(ucxvs.Recs[0].NumIns, 0);
    ucxv.connectInput(16, constant(126));
    const auto lit = [](const auto& lamps) {
        std::vector<int> on;
        for (std::size_t k = 0; k < lamps.size(); ++k)
            if (lamps[k]) on.push_back(static_cast<int>(k));
        return on;
    };

    slot(0, "LED(65536 + 1)");
    tick();
    EXPECT_TRUE(lit(ucxv.Lamps).empty()) << "no value input shows";
    EXPECT_EQ(ucxv.LastLedBits, 0u);

    slot(0, "nLED(1), LED(65536)");
    tick();
    EXPECT_EQ(lit(ucxv.Lamps), std::vector<int>{16}) << "only the clock's lamp";

    slot(0, "nLED(4), LED(48)");
    tick();
    EXPECT_TRUE(lit(ufxv.Lamps).empty());
    EXPECT_EQ(ufxv.LastLedBits, 48u) << "remembered";
    EXPECT_EQ(lit(ucxv.Lamps), (std::vector<int>{4, 5})) << "the clocked type's lamps follow the whole pattern";
    slot(0, "nLED(6), LED(48)");
    tick();
    EXPECT_TRUE(lit(ufxv.Lamps).empty()) << "lamps 4 and 5 wait for their bits to change";
    slot(0, "nLED(20), LED(1 + 32)");
    tick();
    EXPECT_EQ(lit(ufxv.Lamps), (std::vector<int>{0}));
    EXPECT_EQ(ufxvs.Recs[0].NumIns, 16);
    EXPECT_EQ(ufxv.shownValueInputs(), 16);
}

// The sixteen inputs reach the slot; UCXV's clock is its last input.
TEST_F(UFButtonsLampsTest, SixteenInputsReachTheSlot) {
    auto& ucxvs = type<UCXV>(TypeId::UCalcXC);
    auto& ufxvs = type<UFXV>(TypeId::UCalcXV);
    ucxvs.Create();
    ufxvs.Create();
    slot(0, "out(in16 - in1 + inC)");
    for (auto* inst : {static_cast<ModuleInstance*>(ucxvs.at(0)), static_cast<ModuleInstance*>(ufxvs.at(0))}) {
        inst->connectInput(0, constant(3));
        inst->connectInput(15, constant(50));
    }
    ucxvs.at(0)->connectInput(16, constant(0));
    tick();
    EXPECT_EQ(ufxvs.at(0)->output(), 47);
    EXPECT_EQ(ucxvs.at(0)->output(), 0) << "the clock is 0";
    ucxvs.at(0)->connectInput(16, constant(20));
    tick();
    EXPECT_EQ(ucxvs.at(0)->output(), 67);
}

// A snapshot recalled after a source was removed connects the sources it named, not those that moved into
// their places in the name list.
TEST_F(UFButtonsLampsTest, ARecallAfterASourceWasRemovedConnectsTheRightSources) {
    auto& ufvs = type<UFV>(TypeId::UCalc4);
    auto& ucxvs = type<UCXV>(TypeId::UCalcXC);
    auto& ufxvs = type<UFXV>(TypeId::UCalcXV);
    engine.timers.SnapshotCount = 2;
    ufvs.Create();
    ufvs.Create();
    ucxvs.Create();
    ufxvs.Create();
    const auto ufv2 = static_cast<std::int16_t>(lists.findSorted("UFV-02"));
    ucxvs.at(0)->connectInput(3, ufv2);
    ufxvs.at(0)->connectInput(3, ufv2);
    lists.PatchStoreAll();
    ufvs.Unload(0);
    lists.PatchChangeAll();
    for (ModuleInstance* inst : {static_cast<ModuleInstance*>(ucxvs.at(0)), static_cast<ModuleInstance*>(ufxvs.at(0))}) {
        EXPECT_EQ(inst->inputLinks()[3].addr, ufvs.info().busAddress(1));
        EXPECT_EQ(lists.SortedNames[inst->inputLinks()[3].pos], "UFV-02");
    }
}

// Blank records take the sizes files of these types have always had, and the two bytes after UFXV's and
// UCXV's input count come back from a file as they were.
TEST_F(UFButtonsLampsTest, RecordsKeepTheirFileShapes) {
    const auto size = [](auto record) {
        std::vector<std::uint8_t> bytes;
        RecordWriter out(bytes);
        record.visit(out);
        return bytes.size();
    };
    EXPECT_EQ(size(UCXV::Record{}), 8983u);
    EXPECT_EQ(size(UFXV::Record{}), 8471u);
    EXPECT_EQ(size(UC1::Record{}), 1302u);
    EXPECT_EQ(size(UF2::Record{}), 1302u);

    auto& ucxvs = type<UCXV>(TypeId::UCalcXC);
    auto& ufxvs = type<UFXV>(TypeId::UCalcXV);
    ucxvs.Create();
    ufxvs.Create();
    ucxvs.Recs[0].Kept = {7, 200};
    ufxvs.Recs[0].Kept = {1, 2};
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_EQ(ucxvs.Recs[0].Kept, (std::array<std::uint8_t, 2>{7, 200}));
    EXPECT_EQ(ufxvs.Recs[0].Kept, (std::array<std::uint8_t, 2>{1, 2}));
    EXPECT_EQ(*patchImage(engine), saved);
}

}  // namespace
}  // namespace veltmark::userfunc
