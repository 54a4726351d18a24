#include <string>

#include "files/TableEditor.h"
#include "modules/pages/Page.h"
#include "modules/runs/LiveSlotsReload.h"
#include "support/ModuleFixture.h"

namespace veltmark {
namespace {

template <int N>
constexpr TypeId pageId() {
    for (const SizedType& s : kPageSizes)
        if (s.size == N) return s.id;
    return TypeId{};
}

// Val-1 drives the stage inputs, Val-2 the page inputs.
struct PageTest : test::ModuleFixture {
    UpdateSeq& seq = engine.state<UpdateSeq>();

    PageTest() {
        driver.Create();
        engine.timers.SnapshotCount = 1;
    }

    // A new instance whose page p holds p + k at stage k (k < 8 for the check of a whole page), its inputs
    // on Val-1 and Val-2.
    template <int N>
    PageInstance<N>& makePage() {
        Page<N>& t = type<Page<N>>(pageId<N>());
        t.Create();
        const int i = t.slotCount() - 1;
        for (int p = 0; p < kPages; ++p)
            for (int k = 0; k < N; ++k) t.Recs[i].value(k, p) = static_cast<std::uint8_t>((p + k) % 128);
        PageInstance<N>& page = *t.at(i);
        page.connectInput(PageInstance<N>::kStage, pos("Val-1"));
        page.connectInput(PageInstance<N>::kPage, pos("Val-2"));
        return page;
    }
    void tickAt(std::uint8_t stage, std::uint8_t page) {
        driver.at(0)->level = stage;
        driver.at(1)->level = page;
        lists.ClockTick();
    }
};

TEST_F(PageTest, TheStageInputPicksItsValueModuloNAndThePageInputItsLowSevenBits) {
    const std::pair<TypeId, int> expected[] = {
        {TypeId::Page08, 7},  {TypeId::Page12, 7},  {TypeId::Page16, 15},  {TypeId::Page24, 7},
        {TypeId::Page32, 31}, {TypeId::Page64, 63}, {TypeId::Page128, 127},
    };
    forEachSize<kPageSizes>([&]<int N>(TypeId id) {
        PageInstance<N>& page = makePage<N>();
        tickAt(127, 200);
        const int stage = std::find_if(std::begin(expected), std::end(expected), [&](auto& e) { return e.first == id; })->second;
        EXPECT_EQ(page.CurStage, stage) << typeInfo(id).name;
        EXPECT_EQ(page.CurPage, 72) << typeInfo(id).name;
        EXPECT_EQ(page.output(), (72 + stage) % 128) << typeInfo(id).name;
    });
}

// The bus is written only when the value changes: not by a first update on a 0, nor by a page or a stage
// that brings the value already playing. A change of page alone plays the new page at the same stage.
TEST_F(PageTest, APageChangeAlonePlaysTheNewPageAtTheSameStageAndEqualValuesWriteNothing) {
    Page<16>& t = type<Page<16>>(TypeId::Page16);
    PageInstance<16>& page = makePage<16>();
    t.Recs[0].value(0, 0) = 0;
    bus(page.busAddress()) = 99;
    tickAt(0, 0);
    EXPECT_EQ(page.output(), 99);

    tickAt(5, 0);
    EXPECT_EQ(page.output(), 5);
    tickAt(5, 3);
    EXPECT_EQ(page.CurStage, 5);
    EXPECT_EQ(page.CurPage, 3);
    EXPECT_EQ(page.output(), 8);

    t.Recs[0].value(6, 3) = 200;  // only a damaged file holds such a value; read when page 3 comes again
    bus(page.busAddress()) = 1;
    tickAt(4, 4);  // page 4, stage 4: 8 again
    tickAt(5, 3);
    EXPECT_EQ(page.output(), 1);

    tickAt(6, 3);
    EXPECT_EQ(page.output(), 127);
    EXPECT_EQ(t.Recs[0].value(6, 3), 200);
}

TEST_F(PageTest, WhileTheFillEditorIsOpenOnAPage24EveryPage24KeepsItsPageAndOtherTypesDoNot) {
    PageInstance<24>& opener = makePage<24>();
    PageInstance<24>& other = makePage<24>();
    PageInstance<16>& page16 = makePage<16>();
    tickAt(1, 1);
    opener.openFill();
    tickAt(2, 9);
    EXPECT_EQ(opener.CurPage, 1);
    EXPECT_EQ(other.CurPage, 1);
    EXPECT_EQ(other.output(), 3);  // the stage still steps, on the page kept
    EXPECT_EQ(page16.CurPage, 9);

    seq.closeFill(TypeId::Page24);
    tickAt(2, 9);
    EXPECT_EQ(other.CurPage, 9);
    EXPECT_EQ(other.output(), 11);
}

// A fill edit goes into the playing page of the record at once, marks the patch changed and is heard when
// the stage next changes.
TEST_F(PageTest, AFillEditGoesIntoThePlayingPageAndIsHeardAtTheNextStageChange) {
    Page<8>& t = type<Page<8>>(TypeId::Page08);
    PageInstance<8>& page = makePage<8>();
    tickAt(1, 2);
    seq.FillBuffer[8] = 99;
    engine.utilities.SetModified(false);
    page.openFill();
    EXPECT_EQ(seq.FillBuffer[1], 3);
    EXPECT_EQ(seq.FillBuffer[8], 99);

    seq.FillBuffer[1] = 77;
    seq.ReturnFillValues();
    EXPECT_EQ(t.Recs[0].value(1, 2), 77);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    EXPECT_EQ(page.output(), 3);
    tickAt(2, 5);  // the page input is not read while the editor is open
    tickAt(1, 5);
    EXPECT_EQ(page.output(), 77);
    EXPECT_EQ(page.CurPage, 2);
}

// The table editor gets every page's first N steps and its name; what comes back replaces them, the names
// blank-padded as the editor names them, and the playing page plays at once, even while off.
TEST_F(PageTest, TheTableEditorTakesTheFirstNStepsAndTheNamesAndThePlayingPagePlaysAtOnce) {
    Page<8>& t = type<Page<8>>(TypeId::Page08);
    PageInstance<8>& page = makePage<8>();
    tickAt(0, 3);
    t.Recs[0].PageName[1] = TableName("One");
    TableSet pages = page.tablePages();
    EXPECT_EQ(pages.value(3, 7), 10);
    EXPECT_EQ(pages.value(3, 8), 0);
    EXPECT_EQ(pages.Names[1], "One                 ");
    EXPECT_EQ(pages.Names[2], std::string(20, '\0'));

    pages.value(3, 0) = 90;
    pages.value(3, 8) = 55;
    pages.Names[3] = TableName("Intro");
    t.SetEnabled(0, false);
    engine.utilities.SetModified(false);
    page.takeTablePages(pages);
    EXPECT_EQ(page.output(), 90);
    EXPECT_EQ(t.Recs[0].value(0, 3), 90);
    EXPECT_EQ(t.Recs[0].value(0, 4), 4);  // step 8 of page 3 is not the module's
    EXPECT_EQ(t.Recs[0].PageName[3], "Intro               ");
    EXPECT_EQ(t.Recs[0].PageName[2], std::string(20, '\0'));
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);

    PageInstance<128>& wide = makePage<128>();
    TableSet all = wide.tablePages();
    all.value(0, 127) = 5;
    wide.takeTablePages(all);
    EXPECT_EQ(type<Page<128>>(TypeId::Page128).Recs[0].value(127, 0), 5);
}

TEST_F(PageTest, ARecallChangesOnlyTheTwoConnectionsAndADeletedSourceOnlyItsOwnInput) {
    Page<12>& t = type<Page<12>>(TypeId::Page12);
    PageInstance<12>& page = makePage<12>();
    engine.timers.SnapshotCount = 2;
    lists.PatchStoreAll();
    engine.timers.CurrentSnapshot = 1;
    page.connectInput(PageInstance<12>::kStage, pos("Val-2"));
    page.connectInput(PageInstance<12>::kPage, pos("~ 127"));
    lists.PatchStoreAll();
    t.Recs[0].value(0, 5) = 33;
    t.Recs[0].PageName[5] = TableName("Kept");
    const auto values = t.Recs[0].Values;

    engine.timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(lists.SortedNames[page.In[0].pos], "Val-1");
    EXPECT_EQ(lists.SortedNames[page.In[1].pos], "Val-2");
    EXPECT_TRUE(t.Recs[0].Values == values);
    EXPECT_EQ(t.Recs[0].PageName[5], TableName("Kept"));

    driver.Unload(1);  // Val-2: the page input's source in snapshot 0
    EXPECT_EQ(lists.SortedNames[page.In[1].pos], " Off (0)");
    EXPECT_EQ(lists.SortedNames[page.In[0].pos], "Val-1");
    EXPECT_EQ(t.Recs[0].In.name(PageInstance<12>::kPage, 0), " Off (0)");
    EXPECT_EQ(t.Recs[0].In.name(PageInstance<12>::kStage, 0), "Val-1");
    EXPECT_EQ(t.Recs[0].In.name(PageInstance<12>::kStage, 1), " Off (0)");
    EXPECT_EQ(t.Recs[0].In.name(PageInstance<12>::kPage, 1), "~ 127");
}

// Reserved bytes and the zero bytes of unnamed pages go back to the file as they came.
TEST_F(PageTest, ASavedPatchWithSlots0And2LiveReloadsOnlyThoseAndSavesTheSameBytes) {
    auto tag = [](auto& type, int i) {
        auto& r = type.Recs[i];
        r.value(0, 100) = static_cast<std::uint8_t>(50 + i);
        r.PageName[7] = TableName("Verse");
        for (std::size_t b = 0; b < r.Reserved.size(); ++b) r.Reserved[b] = static_cast<std::uint8_t>(b + i);
    };
    test::expectSlots0And2Reload<Page<8>>(engine, TypeId::Page08, tag);
    const PageRecord<8>& loaded = type<Page<8>>(TypeId::Page08).Recs[2];
    EXPECT_EQ(loaded.value(0, 100), 52);
    EXPECT_EQ(loaded.PageName[7], "Verse               ");
    EXPECT_EQ(loaded.PageName[8], std::string(20, '\0'));
    EXPECT_EQ(loaded.Reserved[127], 129);
    test::expectSlots0And2Reload<Page<128>>(engine, TypeId::Page128, tag);
}

}  // namespace
}  // namespace veltmark
