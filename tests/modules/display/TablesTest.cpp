#include "modules/display/DisplayFixture.h"

namespace veltmark {
namespace {

// Val-1 selects the table or the slot.
struct ToneTblTest : test::DisplayFixture {
    ToneTblInstance& tone = make<ToneTbl>(TypeId::ToneTbl);
    ToneTblTest() {
        connectVal(tone, 0, 1);
        TableSet& tuning = engine.tables.Tuning;
        tuning.value(0, 127) = 5;
        tuning.value(3, 127) = 11;
        tuning.value(4, 127) = 127;
        tuning.value(5, 127) = 200;  // no tuning file should hold it, but nothing stops one
        tuning.Names[3] = "Twelve tone         ";
    }
    int outAt(int table) {
        set(1, static_cast<std::uint8_t>(table));
        ticks(1);
        return tone.output();
    }
};

TEST_F(ToneTblTest, TheOutputIsTheHighestStepOrWithNumTheNumberOfStepsAtMost127) {
    ticks(1);
    EXPECT_EQ(tone.output(), 5) << "a new instance puts out table 0";
    EXPECT_EQ(outAt(3), 11);
    EXPECT_EQ(tone.TableName, "Twelve tone         ");
    tone.setCounts(true);
    ticks(1);
    EXPECT_EQ(tone.output(), 12);
    EXPECT_EQ(outAt(4), 127);
    EXPECT_EQ(outAt(5), 127);
    tone.setCounts(false);
    EXPECT_EQ(outAt(5), 127);
    EXPECT_EQ(outAt(4), 127);
}

// The output is put out when the table changes, not on every update: a new tuning table or anything else
// written to the address shows only once the selection or the choice changes.
TEST_F(ToneTblTest, TheOutputIsWrittenOnlyWhenTheSelectionOrTheChoiceChanges) {
    EXPECT_EQ(outAt(3), 11);
    engine.tables.Tuning.value(3, 127) = 7;
    lists.ValueBus[tone.busAddress()] = 99;
    ticks(2);
    EXPECT_EQ(tone.output(), 99);
    tone.setCounts(false);
    ticks(1);
    EXPECT_EQ(tone.output(), 7);

    // Off: nothing is read or written; on again, only a new table is put out.
    type<ToneTbl>(TypeId::ToneTbl).SetEnabled(tone.mID, false);
    EXPECT_EQ(outAt(0), 7);
    type<ToneTbl>(TypeId::ToneTbl).SetEnabled(tone.mID, true);
    EXPECT_EQ(outAt(0), 5);
}

TEST_F(ToneTblTest, TheChoiceIsStoredPerSnapshotAndARecallPutsTheOutputOut) {
    EXPECT_EQ(outAt(3), 11);
    tone.setCounts(true);
    lists.PatchStoreAll();
    timers.CurrentSnapshot = 1;
    tone.setCounts(false);
    lists.PatchStoreAll();
    ticks(1);
    EXPECT_EQ(tone.output(), 11);
    timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    ticks(1);
    EXPECT_TRUE(tone.counts());
    EXPECT_EQ(tone.output(), 12);
}

struct TnamesTest : test::DisplayFixture {
    TnamesInstance& names = make<Tnames>(TypeId::Tnames);
    TnamesTest() { connectVal(names, 0, 1); }
};

TEST_F(TnamesTest, TheSelectedSlotsNameIsShownTidied) {
    auto& stored = type<Tnames>(TypeId::Tnames).Recs[names.mID].TableName;
    stored[0] = std::string("Bass\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20);
    stored[9] = "Lead line           ";
    ticks(1);
    EXPECT_EQ(names.LastSlot, 0);
    EXPECT_EQ(names.Shown, "Bass");
    set(1, 9);
    ticks(1);
    EXPECT_EQ(names.Shown, "Lead line");
    EXPECT_EQ(stored[9], "Lead line           ") << "the stored name is not changed";
}

// An edit shows at the next update even on the same slot; values edited beside the names are dropped, and
// names left alone keep their stored bytes.
TEST_F(TnamesTest, EditedNamesComeBackAndMarkThePatchModified) {
    ticks(1);
    EXPECT_EQ(names.Shown, "");
    engine.utilities.SetModified(false);

    TableSet pages = names.namePages();
    pages.Names[0] = "Drums               ";
    pages.value(0, 5) = 77;
    names.takeNames(pages);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    ticks(1);
    EXPECT_EQ(names.Shown, "Drums");
    EXPECT_EQ(names.namePages().value(0, 5), 0);
    EXPECT_EQ(names.namePages().Names[1], std::string(20, '\0'));

    engine.utilities.SetModified(false);
    names.takeNames(names.namePages());
    EXPECT_FALSE(engine.utilities.ChangedSinceSave) << "nothing changed";
}

TEST_F(TnamesTest, TwoInstancesKeepTheirOwnNamesWhateverTheSnapshot) {
    auto& other = make<Tnames>(TypeId::Tnames);
    TableSet pages = names.namePages();
    pages.Names[0] = "Mine                ";
    names.takeNames(pages);
    lists.PatchStoreAll();
    timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(names.namePages().Names[0], "Mine                ");
    EXPECT_EQ(other.namePages().Names[0], std::string(20, '\0'));
    EXPECT_EQ(engine.tables.Tables.Names[0], std::string(20, '\0'));
}

}  // namespace
}  // namespace veltmark
