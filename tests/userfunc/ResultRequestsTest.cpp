// The context a panel publishes and the requests the functions leave for it.
#include <cmath>
#include <string>

#include "engine/SystemSources.h"
#include "LibraryFixture.h"

namespace veltmark::userfunc {
namespace {

using Requests = test::LibraryFixture;

// Every result lands in 0..127: -3 gives 0, 300 and 127.5 give 127. Ties go to the even neighbour,
// so 0.5 gives 0 and 1.5 gives 2. Prev then reads back the value of the last OUT.
TEST_F(Requests, OutAndGotoLimitThenRoundHalfToEven) {
    struct Case {
        double x;
        int out;
    };
    for (const Case c : {Case{127.5, 127}, {0.5, 0}, {1.5, 2}, {-3, 0}, {300, 127}, {64.4, 64}}) {
        // Flags is cleared on each pass so that the check below sees only the OUT bit. Without the
        // clear, bits pile up, as the GOTO check after the loop shows.
        requests().Flags = 0;
        // std::to_string prints six decimals, so the text evaluated is, for example,
        // "OUT(127.500000)".
        EXPECT_EQ(eval("OUT(" + std::to_string(c.x) + ")"), c.out) << c.x;
        EXPECT_EQ(requests().Out, c.out);
        EXPECT_EQ(requests().Flags, kRequestOut);
        EXPECT_EQ(eval("Prev"), c.out);
    }
    // GOTO also rounds 2.5 down to the even 2. Its bit joins the OUT bit left from the loop's last
    // pass, because Flags is not cleared here.
    EXPECT_EQ(eval("GOTO(2.5)"), 2);
    EXPECT_EQ(requests().Goto, 2);
    EXPECT_EQ(requests().Flags, kRequestOut | kRequestGoto);
}

TEST_F(Requests, LampPatternsAndCounts) {
    struct Case {
        const char* text;
        std::uint32_t leds;
    };
    // LED takes its argument as a 32-bit pattern. -1 sets every bit, 5e9 gives 1u << 31 and -3e9
    // gives 0. ClkLED(1, 3) adds bit 16 to 3, giving 65539, while ClkLED(0, 3) leaves the pattern
    // at 3.
    for (const Case c : {Case{"LED(-1)", 0xFFFFFFFFu}, {"LED(65536)", 1u << 16}, {"LED(5e9)", 1u << 31},
                         {"LED(-3e9)", 0}, {"ClkLED(1, 3)", 65539}, {"ClkLED(0, 3)", 3}}) {
        eval(c.text);
        EXPECT_EQ(requests().Leds, c.leds) << c.text;
    }
    // What the evaluation answers differs from the stored pattern: ClkLED answers its second
    // argument, and LED answers its argument as given.
    EXPECT_EQ(eval("ClkLED(1, 3)"), 3);
    EXPECT_EQ(eval("LED(-1)"), -1);
    EXPECT_TRUE(requests().Flags & kRequestLed);

    // LedCols is preset to 9 to show that a positive nLED changes only the rows. The rows are
    // limited to 32, so 40 gives 32. A negative argument sets the columns to its magnitude and
    // leaves the rows.
    requests().LedCols = 9;
    EXPECT_EQ(eval("nLED(40)"), 32);
    EXPECT_EQ(requests().LedRows, 32);
    EXPECT_EQ(requests().LedCols, 9);
    EXPECT_EQ(eval("nLED(-6)"), 6);
    EXPECT_EQ(requests().LedCols, 6);
    EXPECT_EQ(requests().LedRows, 32);
    EXPECT_TRUE(requests().Flags & kRequestLedCount);
}

TEST_F(Requests, TipsAndLabels) {
    eval("ToolTip('Beat', 'Pitch')");
    EXPECT_EQ(requests().Tips[0], "Beat");
    EXPECT_EQ(requests().Tips[1], "Pitch");
    // Each tip not named in the call keeps the default text "In" followed by its index, up to
    // index 16.
    EXPECT_EQ(requests().Tips[2], "In2");
    EXPECT_EQ(requests().Tips[16], "In16");
    eval("NumLabel(1/3)");
    // NumLabel writes fifteen significant digits, and a whole number is written without a decimal
    // point, as -42 shows.
    EXPECT_EQ(requests().Label, "0.333333333333333");
    eval("NumLabel(-42)");
    EXPECT_EQ(requests().Label, "-42");
    eval("TxtLabel('hello')");
    EXPECT_EQ(requests().Label, "hello");
    // NumLabel and TxtLabel raise the same label bit, so only two bits are set after four
    // requests.
    EXPECT_EQ(requests().Flags, kRequestToolTip | kRequestLabel);
}

TEST_F(Requests, ContextReadsTheInputsClockIndexAndSlot) {
    uf.context.CurInputs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    uf.context.CurClock = 99;
    // In1 reads CurInputs[0], In16 reads CurInputs[15] and InC reads CurClock: 1 + 16 * 100 + 99 *
    // 10000.
    EXPECT_EQ(eval("In1 + In16 * 100 + InC * 10000"), 1 + 1600 + 990000);
    // The third eval argument is the instance number, and mID reads it back.
    EXPECT_EQ(eval("mID", UFType::UFXV, 117), 117);
    EXPECT_EQ(eval("Me"), 1);
}

TEST_F(Requests, FloatingSlidersAndTheTransport) {
    auto& bus = engine.modLists.ValueBus;
    bus[Source::Slider1] = 11;
    bus[Source::Slider1 + 15] = 66;
    // CPS limits its slider number to 1..16: 99 reads the sixteenth slider (Slider1 + 15), and -2
    // reads the first.
    EXPECT_EQ(eval("CPS(99)"), 66);
    EXPECT_EQ(eval("CPS(-2)"), 11);

    bool shown = false;
    uf.showRunStop = [&](bool pressed) { shown = pressed; };
    // RunStop writes the Run and Stop bus values at once. The showRunStop callback runs only from
    // the single task queued for after the tick, so the test runs that task by hand.
    eval("RunStop(1)");
    EXPECT_EQ(bus[Source::Run], 127);
    EXPECT_EQ(bus[Source::Stop], 0);
    ASSERT_EQ(window.afterTicks.size(), 1u);
    window.afterTicks[0].run(engine, window.afterTicks[0].payload);
    EXPECT_TRUE(shown);
    eval("RunStop(0)");
    EXPECT_EQ(bus[Source::Run], 0);
    EXPECT_EQ(bus[Source::Stop], 127);
}

TEST_F(Requests, RandomTablePositionsWrap) {
    engine.ranFunTable.BuildRandomTables();
    const auto& table = engine.ranFunTable.RandomTable;
    // The cases show how the seed maps to a table position: 20000 gives position 0, -1 gives the
    // last position (16383), and 16383.5 rounds past the end back to 0.
    EXPECT_EQ(eval("RRSeed(20000)"), table[0]);
    EXPECT_EQ(uf.RRanIndex, 0);
    EXPECT_EQ(eval("RRSeed(-1)"), table[16383]);
    EXPECT_EQ(uf.RRanIndex, 16383);
    EXPECT_EQ(eval("RRSeed(16383.5)"), table[0]);  // rounds to the end of the table and wraps
    eval("RRSeed(7)");
    std::vector<double> first;
    // Reading all 16384 values brings RRAN round to where RRSeed(7) left it, so the next five
    // reads repeat the first five.
    for (int i = 0; i < 16384; ++i) {
        first.push_back(eval("RRAN"));
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(eval("RRAN"), first[static_cast<std::size_t>(i)]);
    }
    // RW answers the smooth-table entry at RWIndex and then advances the index, so after RWSeed(3)
    // the index reads 4.
    EXPECT_EQ(eval("RWSeed(3), RW"), engine.ranFunTable.SmoothRandomTable[3]);
    EXPECT_EQ(uf.RWIndex, 4);
}

TEST_F(Requests, AngleModeHoldsForLaterEvaluations) {
    // The mode starts at 1. Degree answers 2 and makes the later sin(90) work in degrees, Grad
    // answers 3, and Radian brings TrigMode back to 1.
    EXPECT_EQ(eval("TrigMode"), 1);
    EXPECT_EQ(eval("Degree"), 2);
    EXPECT_NEAR(eval("sin(90)"), 1.0, 1e-12);
    EXPECT_EQ(eval("Grad"), 3);
    EXPECT_EQ(eval("Radian, TrigMode"), 1);
}

TEST_F(Requests, FitScaleUsesTheEightScales) {
    struct Case {
        const char* text;
        double note;
    };
    // Scales 1 to 8 move the note as the cases list, while scale 9 leaves 61 unchanged. Results
    // are limited to 0..255, so 300 gives 255 and -4 gives 0.
    for (const Case c : {Case{"FitScale(61, 1)", 60}, {"FitScale(64, 2)", 63}, {"FitScale(60, 3)", 61},
                         {"FitScale(68, 4)", 69}, {"FitScale(70, 5)", 60}, {"FitScale(66, 6)", 72},
                         {"FitScale(69, 7)", 67}, {"FitScale(63, 8)", 63}, {"FitScale(61, 9)", 61},
                         {"FitScale(300, 0)", 255}, {"FitScale(-4, 1)", 0}, {"FitScale(241, 1)", 240}}) {
        EXPECT_EQ(eval(c.text), c.note) << c.text;
    }
}

TEST_F(Requests, CompactIdsAreHandedOutInOrderOfFirstUse) {
    // Compact ids count up from 1 in the order each (type, instance) pair is first seen. Asking
    // again for a pair already seen returns its existing id.
    EXPECT_EQ(eval("UID", UFType::UCV, 4), 1);
    EXPECT_EQ(eval("UID", UFType::ULM, 0), 2);
    EXPECT_EQ(eval("UID", UFType::UCV, 4), 1);
    // Instance 100 of one type and instance 0 of the next keep apart.
    eval("V1.(11), OUT(11)", UFType::ULM, 100);
    eval("V1.(22), OUT(22)", UFType::ULR, 0);
    EXPECT_EQ(eval("V1", UFType::ULM, 100), 11);
    EXPECT_EQ(eval("V1", UFType::ULR, 0), 22);
    // requests(type, instance) reads that pair's own record, so each pair keeps its own OUT value.
    EXPECT_EQ(requests(UFType::ULM, 100).Out, 11);
    EXPECT_EQ(requests(UFType::ULR, 0).Out, 22);
    // mID still answers the instance number, not the compact id.
    EXPECT_EQ(eval("mID", UFType::ULM, 100), 100);
}

TEST_F(Requests, PanelsAfterTheLastCompactIdShareItAndSaySoOnce) {
    // The first 126 UFX panels take ids 1 to 126, and no message is posted.
    for (int panel = 1; panel <= 126; ++panel) {
        EXPECT_EQ(eval("UID", UFType::UFX, panel), panel);
    }
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(eval("UID", UFType::UFO, 0), 127);  // the 127th takes the last id, alone
    EXPECT_TRUE(window.messages.empty());
    // Once id 127 is taken, each new pair shares it and posts one message. UFO 1 and UFO 2 post
    // one message each, while repeating UFO 1 posts none.
    EXPECT_EQ(eval("UID", UFType::UFO, 1), 127);
    EXPECT_EQ(eval("UID", UFType::UFO, 2), 127);
    EXPECT_EQ(eval("UID", UFType::UFO, 1), 127);
    EXPECT_EQ(window.messages,
              (std::vector<std::string>{kOutOfIdsMessage, kOutOfIdsMessage}));

    // Registering the library again starts the ids over, so the next pair gets id 1.
    uf.RegisterFormulaLibrary();
    EXPECT_EQ(eval("UID", UFType::UFO, 2), 1);
}

}  // namespace
}  // namespace veltmark::userfunc
