// The beat clock per module, the millisecond clocks and timers, edges and the absolute clocks.
#include <chrono>
#include <string>
#include <vector>

#include "LibraryFixture.h"

namespace veltmark::userfunc {
namespace {

using namespace std::chrono_literals;

struct Clocks : test::LibraryFixture {
    // Evaluates the text once per tick, the dividers counting down after it as after a tick's updates.
    std::vector<double> everyTick(const std::string& text, int ticks) {
        std::vector<double> values;
        for (int i = 0; i < ticks; ++i) {
            values.push_back(eval(text));
            // The value at index t is taken before the t-th advance, so index 0 sees the clock as
            // the test set it.
            engine.timers.AdvanceClocks();
        }
        return values;
    }
};

TEST_F(Clocks, TheBeatClockRunsItsOnAndOffSlots) {
    // TSet returns the length; at 50 percent the clock is on for the first 12 of every 24 ticks.
    EXPECT_EQ(eval("TSet(24, 50)"), 24);
    slot(3, "V1.(V1 + 1)");
    slot(4, "V2.(V2 + 1)");
    // Me reads 1 under the default eval, so each value is 1000, plus 127 while Clk is on.
    const std::vector<double> gates = everyTick("Tick(3, 4), Me * 1000 + Clk * 127", 49);
    for (int t = 0; t < 49; ++t) {
        const bool on = t % 24 < 12;
        EXPECT_EQ(gates[static_cast<std::size_t>(t)], 1000 + (on ? 127 : 0)) << "tick " << t;
    }
    // The first beat only arms the clock; the on-slot runs on the next two, the off-slot on every off tick.
    EXPECT_EQ(eval("V1"), 2);
    // Over 49 ticks the off ticks are 12 to 23 and 36 to 47, which makes 24 runs.
    EXPECT_EQ(eval("V2"), 24);
}

TEST_F(Clocks, TSetTakesCodesAndPercentages) {
    struct Case {
        const char* text;
        double length;
        int code;
        int gate;
    };
    // Rows give the returned length, then the stored TickCode and TickGate. Lengths 0 and 0.4 fall
    // back to 12, and 200 saturates at code 109 with length 2048. For length 24, TickGate is 23 at
    // 0 percent, 12 at 50 and 0 at 100.
    const Case cases[] = {{"TSet(24, 50)", 24, 24, 12}, {"TSet(0, 50)", 12, 12, 6},  {"TSet(1, 50)", 24, 24, 12},
                          {"TSet(24, 0)", 24, 24, 23},  {"TSet(24, 100)", 24, 24, 0}, {"TSet(0.4, 50)", 12, 0, 6},
                          {"TSet(200, 10)", 2048, 109, 255}, {"TSet(-3, 150)", 12, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(eval(c.text), c.length) << c.text;
        const BeatClock& clock = uf.BeatClocks[1];
        EXPECT_EQ(clock.TickCode, c.code) << c.text;
        EXPECT_EQ(clock.TickGate, c.gate) << c.text;
    }
    // With TickGate 0, Clk stays 1 on every tick.
    eval("TSet(24, 100)");
    for (const double clk : everyTick("Clk", 30)) {
        EXPECT_EQ(clk, 1);
    }
}

TEST_F(Clocks, WithoutTSetTheClockFollowsTwelveTicks) {
    slot(3, "V1.(V1 + 1)");
    // With the 12-tick default, beats fall at ticks 0, 12, 24 and 36. The first only arms, so V1
    // reaches 3, and tick 37 lies in the on half, reading 127.
    everyTick("Tick(3, 4)", 37);
    EXPECT_EQ(eval("V1"), 3);
    EXPECT_EQ(eval("Tick(3, 4)"), 127);
}

TEST_F(Clocks, MillisecondClocksToggleEachHalfPeriod) {
    // SetAClock returns its period. At 1000 ms, phases sampled every 250 ms flip at 500, 1000 and
    // 1500 ms: 1, 0, 0, 1, 1, 0.
    EXPECT_EQ(eval("SetAClock(3, 1000)"), 1000);
    std::vector<double> phases;
    for (int i = 0; i < 6; ++i) {
        manual.advance(250ms);
        phases.push_back(eval("AClock(3)"));
    }
    EXPECT_EQ(phases, (std::vector<double>{1, 0, 0, 1, 1, 0}));
    // A period of 0 holds the clock at 0, even after 2 s.
    EXPECT_EQ(eval("SetAClock(3, 0)"), 0);
    EXPECT_EQ(eval("AClock(3)"), 0);
    manual.advance(2000ms);
    EXPECT_EQ(eval("AClock(3)"), 0);
    // With clock numbers 10 and -1, the three terms sum to 0.
    EXPECT_EQ(eval("SetAClock(10, 100) + AClock(10) + AClock(-1)"), 0);
}

TEST_F(Clocks, TimersRunOutOnceAndStaySo) {
    // 70000 ms reads 0 through 69 one-second steps, turns 1 at 70 s and stays 1.
    EXPECT_EQ(eval("SetTimer(2, 70000)"), 70000);
    for (int s = 1; s < 70; ++s) {
        manual.advance(1000ms);
        ASSERT_EQ(eval("Timer(2)"), 0) << s << " s";
    }
    manual.advance(1000ms);
    EXPECT_EQ(eval("Timer(2)"), 1);
    manual.advance(100000ms);
    EXPECT_EQ(eval("Timer(2)"), 1);
    eval("SetTimer(2, 64000)");  // whole rounds run too
    EXPECT_EQ(eval("Timer(2)"), 0);
    manual.advance(64000ms);
    EXPECT_EQ(eval("Timer(2)"), 1);
    // With timer number 12, the set and the read sum to 0.
    EXPECT_EQ(eval("SetTimer(12, 100) + Timer(12)"), 0);
}

TEST_F(Clocks, EdgesFireOnceAndShareTheirSlots) {
    using V = std::vector<double>;
    // Evaluated one value at a time through a variable.
    auto edges = [&](const char* function, int slotNumber, std::initializer_list<double> xs) {
        V seen;
        for (const double x : xs) {
            // std::to_string writes six decimals, such as 3.000000, which the formula reads back
            // as the same number.
            seen.push_back(eval("X.(" + std::to_string(x) + "), " + function + "(X, " + std::to_string(slotNumber) + ")"));
        }
        return seen;
    };
    // A fresh slot gives no rising edge on its first high value; it needs a low one first.
    EXPECT_EQ(edges("Rising", 7, {3, 3}), (V{0, 0}));
    EXPECT_EQ(edges("Rising", 5, {0, 3, 3, 0, 3}), (V{0, 1, 0, 0, 1}));
    EXPECT_EQ(edges("Falling", 6, {3, 0, 0, 2, 0}), (V{0, 1, 0, 0, 1}));
    // Slot 6 carries on from the row above; -1 acts as high, so the step to 0 fires.
    EXPECT_EQ(edges("Falling", 6, {-1, 0}), (V{0, 1}));
    // A Rising and a Falling on one slot disarm each other.
    EXPECT_EQ(eval("Falling(1, 9), Rising(1, 9)"), 1);
    // Slot numbers 128 and -1 give no edge, so the sum is 0.
    EXPECT_EQ(eval("Rising(1, 128) + Falling(0, -1)"), 0);
}

TEST_F(Clocks, EdgeTellsWhichSidesAreOut) {
    struct Case {
        const char* text;
        double sides;
    };
    // Sides add up as bits 1, 2, 4 and 8; 0 means inside, and the eight-argument row gives 10 = 2
    // + 8.
    const Case cases[] = {{"Edge(10, 10, 5, 5, 12, 100)", 1}, {"Edge(-1, 10, 5, 5, 100, 100)", 2},
                          {"Edge(0, 98, 5, 5, 100, 100)", 4}, {"Edge(0, -2, 5, 5, 100, 100)", 8},
                          {"Edge(10, 10, 5, 5, 100, 100)", 0}, {"Edge(0, 0, 5, 5, 100, 100, 1, 1)", 10},
                          {"Edge(32767, 0, 1, 0, 100, 100)", 0}};  // the right side wraps below the bound
    for (const Case& c : cases) {
        EXPECT_EQ(eval(c.text), c.sides) << c.text;
    }
}

TEST_F(Clocks, AbsoluteClocksTickLengthAndAutoStart) {
    // SetAbsClkA returns 0 and clamps: 40000 stores 32767 and -5 stores 0, while 250.5 is cut to
    // 250.
    EXPECT_EQ(eval("SetAbsClkA(40000)"), 0);
    EXPECT_EQ(engine.timers.AbsClockA, 32767);
    eval("SetAbsClkA(-5), SetAbsClkB(250.5)");
    EXPECT_EQ(engine.timers.AbsClockA, 0);
    EXPECT_EQ(engine.timers.AbsClockB, 250);
    engine.timers.TickMs = 17;
    // Both spellings read TickMs, so 17 + 17 = 34.
    EXPECT_EQ(eval("MidiTick + MIDITick()"), 34);
    eval("AutoStart(0)");
    EXPECT_FALSE(uf.AutoStart);
    // Any nonzero value, even -2, turns AutoStart on.
    eval("AutoStart(-2)");
    EXPECT_TRUE(uf.AutoStart);
}

}  // namespace
}  // namespace veltmark::userfunc
