// The lamp panels of the user functions in a played patch: what their slots light, lay out and report.
#include <gtest/gtest.h>

#include <string>

#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "platform/RecordCodec.h"
#include "userfunc/library/LedMatrix.h"
#include "userfunc/modules/UFO.h"
#include "userfunc/modules/UFX.h"
#include "userfunc/modules/ULM.h"
#include "userfunc/modules/ULR.h"

namespace veltmark::userfunc {
namespace {

// Each test gets a fresh engine. Its members initialize in declaration order, so `lists` and `uf`
// are bound before `install()` runs. Derived fixtures such as ULMTest initialize their own members
// only after this, so they can already create modules.
struct UFLampModulesTest : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;
    UserFunctions& uf = engine.state<UserFunctions>();
    // Running install() from a member initializer sets up the module types and the formula library
    // before any test body or derived member needs them.
    bool installed = install();

    bool install() {
        installModuleTypes(engine);
        uf.RegisterFormulaLibrary();
        // Clears the pending reset so that ticks evaluate only on their usual triggers. The UFX
        // test sets the reset again to force an evaluation.
        engine.timers.ResetPending = false;
        return true;
    }
    template <class T>
    typename T::Instance& create(TypeId id) {
        // A dynamic_cast to a reference throws std::bad_cast if the type registered under `id` is
        // not T.
        auto& type = dynamic_cast<T&>(*engine.type(id));
        type.Create();
        // Create appends a record, so the last index is the new instance: the first create returns
        // index 0.
        return *type.at(static_cast<int>(type.Recs.size()) - 1);
    }
    void slot(int n, const std::string& text) {
        // The text is wrapped in fnEval(...) before parsing, and a handle of 0 means the parse
        // failed. The fatal assertion only leaves this helper, not the calling test.
        const int handle = uf.parser.ucParse("fnEval(" + text + ")");
        ASSERT_NE(handle, 0) << text << ": " << uf.parser.GetParserErrorText();
        uf.SlotExpr[static_cast<std::size_t>(n)] = handle;
    }
    // Slot 0 runs the text on the next tick.
    void run(const std::string& text) {
        slot(0, text);
        tick();
    }
    std::int16_t constant(int value) const {
        // Finds the system source for the constant `value` in the sorted list. That index is what
        // connectInput takes.
        return static_cast<std::int16_t>(lists.findSorted(systemSourceName(Source::Constant0 + value)));
    }
    void tick() { lists.ClockTick(); }
};

TEST_F(UFLampModulesTest, AULRLaysOutItsRowAndLightsOnlyTheLampsWhoseBitsChange) {
    ULRInstance& ulr = create<ULR>(TypeId::UCalc0);
    EXPECT_EQ(ulr.rec().Name, "ULR-01");
    EXPECT_EQ(ulr.rec().LedCount, 1);
    EXPECT_EQ(ulr.lampCount(), 1);

    // 5 is binary 101, so lamps 0 and 2 light.
    run("nLED(8), LED(5), out(9)");
    EXPECT_EQ(ulr.Lamps.Lit, 5u) << "lamps 0 and 2";
    EXPECT_EQ(ulr.output(), 9);

    // The 40 lamps asked for are limited to 32.
    run("nLED(40), LED(5)");
    EXPECT_EQ(ulr.rec().LedCount, 32);
    EXPECT_EQ(ulr.Lamps.Lit, 0u) << "a new count leaves every lamp dark, and the same pattern changes none";
    // Here a lamp whose bit changes takes the new bit, and the others keep their state. From 5 to
    // 6 bits 0 and 1 change: lamp 0 goes off and lamp 1 on, giving 2.
    run("LED(6)");
    EXPECT_EQ(ulr.Lamps.Lit, 2u) << "only bits 0 and 1 differ from the last pattern: lamp 2 stays dark";
    // From 6 to -1 every bit but 1 and 2 changes and turns on. Lamp 1 stays on and lamp 2 stays
    // off, giving 0xFFFFFFFB.
    run("LED(-1)");
    EXPECT_EQ(ulr.Lamps.Lit, 0xFFFFFFFBu) << "the sign bit lights lamp 31; lamp 2 stays dark, its bit did not change";

    run("nLED(0), LED(3)");
    EXPECT_EQ(ulr.lampCount(), 0);
    EXPECT_EQ(ulr.Lamps.LastLedBits, static_cast<std::uint32_t>(-1)) << "without lamps a pattern is not kept";
}

TEST_F(UFLampModulesTest, AUFODrivesItsLampButtonAndPadAndReadsTheButtonAsIn1) {
    UFOInstance& ufo = create<UFO>(TypeId::UCalc7);
    EXPECT_EQ(ufo.rec().IndicatorMode, 1) << "a new UFO shows the lamp alone";

    // In this mode bit 0 drives the lamp and bit 1 the button: 1 lights the lamp, and 2 presses
    // the button and puts out the lamp.
    run("nLED(3), LED(1)");
    EXPECT_TRUE(ufo.LampOn);
    EXPECT_FALSE(ufo.ButtonDown);
    run("LED(2)");
    EXPECT_FALSE(ufo.LampOn);
    EXPECT_TRUE(ufo.ButtonDown);
    run("out(in1 * 50)");
    EXPECT_EQ(ufo.output(), 50) << "the pressed button reads 1";
    ufo.ButtonDown = false;  // the user releases it
    run("LED(2)");
    EXPECT_FALSE(ufo.ButtonDown) << "a repeated pattern changes nothing";

    // 9 is limited to mode 4, where the pad shows the LED value as text.
    run("nLED(9), LED(-12)");
    EXPECT_EQ(ufo.rec().IndicatorMode, 4);
    EXPECT_EQ(ufo.PadText, "-12");
    run("TxtLabel(\"hello\")");
    EXPECT_EQ(ufo.PadText, "hello");
    // LED(7) replaces the label with "7". The next TxtLabel repeats the last label asked for, so
    // it is dropped.
    run("LED(7)");
    run("TxtLabel(\"hello\")");
    EXPECT_EQ(ufo.PadText, "7") << "the label last asked for is not shown again";
}

TEST_F(UFLampModulesTest, TheUFOPadMeasuresADragInPixelsFromThePressAndKeepsItAfterTheRelease) {
    UFOInstance& ufo = create<UFO>(TypeId::UCalc7);
    // A move before any press changes nothing.
    ufo.padMove(1, 0, 900, 900);
    EXPECT_EQ(ufo.MouseX, 0) << "no press, no tracking";
    ufo.padPress(1, 1, 300, 150);
    // Moving 150 across and 90 up from the press gives 10 and 6. The test expects 15 units of
    // movement per pixel, with Y counted upward.
    ufo.padMove(1, 1, 450, 60);
    EXPECT_EQ(ufo.MouseFlag, 1);
    EXPECT_EQ(ufo.MouseX, 10);
    EXPECT_EQ(ufo.MouseY, 6);
    EXPECT_EQ(ufo.MouseShift, 1);
    // The release clears the flag but keeps the measured distance.
    ufo.padRelease(1, 0, 450, 60);
    EXPECT_EQ(ufo.MouseFlag, 0);
    EXPECT_EQ(ufo.MouseX, 10);
    EXPECT_EQ(ufo.MouseY, 6);
}

// A UFX takes its slot from its formula input on every update and evaluates only on clock edges.
TEST_F(UFLampModulesTest, AUFXRunsTheSlotItsFormulaInputNamesOnClockEdges) {
    UFXInstance& ufx = create<UFX>(TypeId::UCalc5);
    EXPECT_EQ(ufx.rec().LedCount, 1);
    slot(12, "out(12)");
    slot(40, "out(40), GOTO(12)");
    ufx.connectInput(UFXInstance::kFormula, constant(12));
    // The formula input selects slot 12 at once, but the clock input still reads 0.
    tick();
    EXPECT_EQ(ufx.CurrentSlot, 12);
    EXPECT_EQ(ufx.output(), 0) << "the clock never rose";
    // The clock rises from 0 to 100, so slot 12 runs and puts out 12.
    ufx.connectInput(0, constant(100));
    tick();
    EXPECT_EQ(ufx.output(), 12);
    ufx.connectInput(UFXInstance::kFormula, constant(40));
    tick();
    EXPECT_EQ(ufx.CurrentSlot, 40) << "the slot follows at once";
    EXPECT_EQ(ufx.output(), 12) << "but runs only on the next edge";
    // Dropping the clock to 0 and raising it to 100 again is the edge that runs slot 40.
    ufx.connectInput(0, constant(0));
    tick();
    ufx.connectInput(0, constant(100));
    tick();
    EXPECT_EQ(ufx.output(), 40);
    // Slot 40 asks for GOTO(12), yet the formula input picks the slot again on each update.
    ufx.connectInput(0, constant(126));
    tick();
    EXPECT_EQ(ufx.CurrentSlot, 40) << "GOTO has no effect";

    // With the clock held at 126, each tick below evaluates slot 40 again. 20 lamps are limited to
    // 16, and 65536 sets only bit 16.
    slot(40, "nLED(20), LED(65536)");
    tick();
    EXPECT_EQ(ufx.rec().LedCount, 16);
    EXPECT_EQ(ufx.Lamps.Lit, 0u) << "bit 16 lights no lamp";
    slot(40, "LED(1)");
    tick();
    EXPECT_EQ(ufx.Lamps.Lit, 1u);

    // The reset pulse with AutoStart evaluates whatever the clock.
    ufx.connectInput(0, constant(5));
    slot(40, "out(77)");
    tick();
    EXPECT_NE(ufx.output(), 77);
    engine.timers.ResetPending = true;
    tick();
    EXPECT_EQ(ufx.output(), 77);
}

// Blank records take the sizes files of these types have always had.
TEST(UFLampRecords, BlankRecordsHaveTheirFileSizes) {
    // The lambda serializes a blank record through RecordWriter and counts the bytes written.
    const auto size = [](auto record) {
        std::vector<std::uint8_t> bytes;
        RecordWriter out(bytes);
        record.visit(out);
        return bytes.size();
    };
    EXPECT_EQ(size(ULRRecord{}), 278u);
    EXPECT_EQ(size(UFORecord{}), 278u);
    EXPECT_EQ(size(UFXRecord{}), 3222u);
    EXPECT_EQ(size(ULMRecord{}), 1558u);
}

// Counts a file may hold beyond what the panels show are limited when laid out, and kept in the record.
TEST_F(UFLampModulesTest, CountsFromAFileAreLimitedWhenLaidOut) {
    ULRInstance& ulr = create<ULR>(TypeId::UCalc0);
    UFOInstance& ufo = create<UFO>(TypeId::UCalc7);
    UFXInstance& ufx = create<UFX>(TypeId::UCalc5);
    ULMInstance& ulm = create<ULM>(TypeId::UCalc6);
    ulr.rec().LedCount = 40;
    ufo.rec().IndicatorMode = 9;
    ufx.rec().LedCount = -3;
    ulm.rec().GridCols = 200;
    ulm.rec().GridRows = 33;
    // The pointers are cast to the common base so that the braced list has one element type.
    for (ModuleInstance* m : {static_cast<ModuleInstance*>(&ulr), static_cast<ModuleInstance*>(&ufo),
                              static_cast<ModuleInstance*>(&ufx), static_cast<ModuleInstance*>(&ulm)})
        m->Form_Load();
    // Each value is held within its panel's range: 40 becomes 32 lamps, mode 9 becomes 4, -3
    // becomes no lamps, and 200 by 33 becomes 32 by 32.
    EXPECT_EQ(ulr.lampCount(), 32);
    EXPECT_EQ(ufo.mode(), 4);
    EXPECT_EQ(ufx.lampCount(), 0);
    EXPECT_EQ(ulm.cols(), 32);
    EXPECT_EQ(ulm.rows(), 32);
    EXPECT_EQ(ulm.rec().GridCols, 200);
}

struct ULMTest : UFLampModulesTest {
    // The ULM is created after the base fixture has installed the module types.
    ULMInstance& ulm = create<ULM>(TypeId::UCalc6);
    int page() { return ulm.pageId(); }
};

TEST_F(ULMTest, ANewULMIsOneRowOfSixteenAndTheSlotLaysOutBothCounts) {
    EXPECT_EQ(ulm.rec().Name, "ULM-01");
    EXPECT_EQ(ulm.cols(), 16);
    EXPECT_EQ(ulm.rows(), 1);
    // The positive count sets the columns, and the negative one sets the rows to its magnitude.
    run("nLED(8), nLED(-4)");
    EXPECT_EQ(ulm.cols(), 8);
    EXPECT_EQ(ulm.rows(), 4);
    EXPECT_EQ(ulm.rec().GridRows, 4);
    // A count of 0 removes the grid. A press still reports that it was handled, but sets no bit.
    run("nLED(0)");
    EXPECT_FALSE(ulm.hasGrid());
    EXPECT_TRUE(ulm.press(true, 20, 40)) << "a press without a grid does nothing";
    EXPECT_EQ(ulm.rec().RowBits[0], 0);
}

TEST_F(ULMTest, TheGridFollowsItsPageOnAnLEDRequestOfANewValue) {
    // LM. writes row 1 of the page, and the new LED value draws it.
    run("nLED(8), nLED(-4), LM.(1, 6), LED(5)");
    EXPECT_EQ(ulm.Shown[1], 6u);
    EXPECT_EQ(ulm.rec().RowBits[1], 6);
    // The row now holds 1, but an unchanged LED value keeps the old drawing.
    run("LM.(1, 1), LED(5)");
    EXPECT_EQ(ulm.Shown[1], 6u) << "the same LED value redraws nothing";
    run("LED(6)");
    EXPECT_EQ(ulm.Shown[1], 1u);
    // With 8 columns only the low 8 bits of 511 are drawn, and the record keeps all of them.
    run("LM.(2, 511), LED(7)");
    EXPECT_EQ(ulm.Shown[2], 255u) << "columns beyond the grid are not drawn";
    EXPECT_EQ(ulm.rec().RowBits[2], 511);
}

// Pixels: column c starts at 12 c + 13, row r at 10 r + 31; the number strip above row 0 acts on it.
TEST_F(ULMTest, PressesToggleCellsAndDragsPaintThemUnlessLocked) {
    run("nLED(8), nLED(-4)");
    // x 51 falls in column 3 (49 to 60) and y 53 in row 2 (51 to 60), so bit 3 of row 2 is set: 8.
    ASSERT_TRUE(ulm.press(true, 12 * 3 + 15, 10 * 2 + 33));
    EXPECT_EQ(ulm.rec().RowBits[2], 8);
    EXPECT_EQ(ledRow(uf, page(), 2), 8u);
    // 1·100 + 3·10 + 2 = 132, which the output limits to 127.
    run("out(inC * 100 + in3 * 10 + in4)");
    EXPECT_EQ(ulm.output(), 127) << "InC 1, In3 3, In4 2, limited";
    run("out(in3 * 10 + in4)");
    EXPECT_EQ(ulm.output(), 32);

    EXPECT_TRUE(ulm.press(true, 12 * 3 + 15, 10 * 2 + 33));
    EXPECT_EQ(ulm.rec().RowBits[2], 0) << "a second press toggles the cell off";

    // y 25 is above row 0, which starts at 31, and x 20 is column 0, so bit 0 toggles.
    EXPECT_TRUE(ulm.press(true, 20, 25)) << "the number strip acts on row 0";
    EXPECT_EQ(ulm.rec().RowBits[0], 1);
    EXPECT_FALSE(ulm.press(true, 20, 10)) << "higher up the left button drags the panel";
    EXPECT_TRUE(ulm.press(true, 500, 35));
    EXPECT_EQ(ulm.rec().RowBits[0], 1 | 128) << "right of the grid: the last column";

    // Both drags are at y 41, row 1, and paint columns 1 and 2: bits 1 and 2 make 6.
    ulm.drag(false, 13 + 12 * 1, 41);
    ulm.drag(false, 13 + 12 * 2, 41);
    EXPECT_EQ(ulm.rec().RowBits[1], 6);
    ulm.drag(true, 13 + 12 * 1, 41);
    EXPECT_EQ(ulm.rec().RowBits[1], 4) << "the right button paints off";

    // While locked a press still records the mouse state and column but leaves the cells as they
    // are.
    ulm.Lock = true;
    EXPECT_TRUE(ulm.press(true, 13 + 12 * 2, 41));
    EXPECT_EQ(ulm.rec().RowBits[1], 4) << "locked: the cell stays";
    EXPECT_EQ(ulm.MouseState, 1);
    EXPECT_EQ(ulm.MouseCol, 2);
    ulm.drag(true, 13 + 12 * 3, 41);
    EXPECT_EQ(ulm.rec().RowBits[1], 4);
}

TEST_F(ULMTest, LitCellsComeBackWithTheRecordAndARebuildDarkensClearedRows) {
    run("nLED(8), nLED(-4), LM.(3, 12), LED(1)");
    // Row 9 lies outside the four-row grid.
    ulm.rec().RowBits[9] = 77;  // a row outside the grid, as a file may carry it
    ulm.Form_Load();            // what loading the record does
    EXPECT_EQ(ulm.Shown[3], 12u);
    EXPECT_EQ(ledRow(uf, page(), 3), 12u) << "the functions read the loaded rows at once";
    EXPECT_EQ(ledRow(uf, page(), 9), 77u) << "kept in the matrix";
    EXPECT_EQ(ulm.Shown[9], 0u);

    // Registering the library again leaves the drawing until the next LED request.
    uf.RegisterFormulaLibrary();
    EXPECT_EQ(ulm.Shown[3], 12u);
    // After the rebuild, the new LED value redraws row 3 from the cleared matrix, so it shows
    // dark.
    run("LED(2)");
    EXPECT_EQ(ulm.Shown[3], 0u);
    EXPECT_NE(page(), 0) << "the panel took a compact id again, not page 0";
}

}  // namespace
}  // namespace veltmark::userfunc
