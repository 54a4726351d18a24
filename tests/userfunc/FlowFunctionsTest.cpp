// Slots that evaluate other slots for the same panel.
#include <string>
#include <vector>

#include "userfunc/parser/ParserErrors.h"
#include "LibraryFixture.h"

namespace veltmark::userfunc {
namespace {

// Slots 0 and 2 .. 12 note in the panel's registers which slot ran, with which Ix and Jx.
struct Flow : test::LibraryFixture {
    // Each slot 2..12 records one three-digit number, slot*100 + Ix*10 + Jx, and returns slot*10.
    // For example, slot 4 run second in a List records 410 and yields 40. Slot 0 records 99 and
    // yields 5, which tells the fallback slot apart from the numbered ones.
    Flow() {
        for (int n = 2; n <= 12; ++n) {
            slot(n, "Ins(Me * 100 + Ix * 10 + Jx), Me * 10");
        }
        slot(0, "Ins(99), 5");
    }
    // "slot Ix Jx" of every run, oldest first.
    std::vector<int> trace() {
        std::vector<int> runs;
        // The loop stops at the first register still holding -1, which run() put there. Because
        // each entry is prepended, register 0 must hold the newest record for the result to come
        // out oldest first.
        for (int n = 0; n < 16 && eval("Get(" + std::to_string(n) + ")") >= 0; ++n) {
            runs.insert(runs.begin(), static_cast<int>(eval("Get(" + std::to_string(n) + ")")));
        }
        return runs;
    }
    double run(const std::string& text) {
        // Clearing all 16 registers to -1 keeps earlier cases' records from showing up in trace().
        for (int n = 0; n < 16; ++n) {
            eval("Put(" + std::to_string(n) + ", -1)");
        }
        return eval(text);
    }
};

using Runs = std::vector<int>;

TEST_F(Flow, SwitchExAndCasePickOneSlot) {
    slot(127, "Ins(127), 7");
    struct Case {
        const char* text;
        double value;
        Runs runs;
    };
    // Switch picks its second slot on true and its third on false; a missing slot, or slot 0, runs
    // nothing and gives 0. Ex(130) lands on slot 127, Ex(2.5) on slot 2, and Ex(-1) and Ex(0.5) on
    // slot 0. Case(n, ...) runs its n-th slot, so Case(3, 10, 11, 12) runs slot 12 and gives 120;
    // n = 0 or n past the list runs nothing.
    const Case cases[] = {{"Switch(1, 5, 6)", 50, {500}}, {"Switch(0, 5, 6)", 60, {600}}, {"Switch(0, 5)", 0, {}},
                          {"Switch(1, 0, 6)", 0, {}}, {"Ex(130)", 7, {127}}, {"Ex(2.5)", 20, {200}},
                          {"Ex(-1)", 5, {99}}, {"Ex(0.5)", 5, {99}}, {"Case(1, 10, 11, 12)", 100, {1000}},
                          {"Case(3, 10, 11, 12)", 120, {1200}}, {"Case(0, 10, 11, 12)", 0, {}},
                          {"Case(4, 10, 11, 12)", 0, {}}, {"Case(1)", 0, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.text), c.value) << c.text;
        EXPECT_EQ(trace(), c.runs) << c.text;
    }
}

TEST_F(Flow, ListAndLoopNumberTheirSlotsAndPasses) {
    // Ix is the slot's position in the List, so slot 5 in third place records 520. The List's
    // value is its last slot's value, 50.
    EXPECT_EQ(run("List(3, 4, 5)"), 50);
    EXPECT_EQ(trace(), (Runs{300, 410, 520}));
    EXPECT_EQ(run("Loop(2, 7, 8)"), 80);
    // Loop(2, ...) makes three passes, with Jx counting 0, 1, 2 and Ix restarting at each pass.
    // Loop(0, 7) still runs once.
    EXPECT_EQ(trace(), (Runs{700, 810, 701, 811, 702, 812}));
    EXPECT_EQ(run("Loop(0, 7)"), 70);
    EXPECT_EQ(trace(), Runs{700});
    // A negative count, a Loop without slots and an empty List each run nothing and give 0.
    for (const char* nothing : {"Loop(-1, 7)", "Loop(3)", "List()"}) {
        EXPECT_EQ(run(nothing), 0) << nothing;
        EXPECT_EQ(trace(), Runs{}) << nothing;
    }
    // Me, Ix and Jx name the caller again afterwards.
    EXPECT_EQ(run("List(3, 4), Me * 100 + Ix * 10 + Jx"), 100);
    EXPECT_EQ(uf.ListDepth, 0);
    EXPECT_EQ(uf.LoopDepth, 0);
}

TEST_F(Flow, AListInsideALoopFollowsItsOwnPosition) {
    slot(20, "List(2, 3)");
    // The inner List sets Ix from its own positions, while Jx keeps the outer Loop's pass number:
    // 310 in pass 0, 311 in pass 1.
    EXPECT_EQ(run("Loop(1, 20)"), 30);
    EXPECT_EQ(trace(), (Runs{200, 310, 201, 311}));
}

TEST_F(Flow, ANestedSlotRequestsForTheCallingPanel) {
    slot(9, "OUT(77), LED(5)");
    // Flags are cleared first, so only what the nested slot asks for can be seen.
    requests(UFType::UFV, 3).Flags = 0;
    EXPECT_EQ(eval("List(9), 1", UFType::UFV, 3), 1);
    EXPECT_EQ(requests(UFType::UFV, 3).Out, 77);
    EXPECT_EQ(requests(UFType::UFV, 3).Leds, 5u);
    EXPECT_EQ(requests(UFType::UFV, 3).Flags, kRequestOut | kRequestLed);
}

TEST_F(Flow, LoopPassesAreBounded) {
    // Since Loop(n) makes n + 1 passes, a huge count is cut to kMaxLoopRepeat + 1 increments of
    // V1.
    slot(7, "V1.(V1 + 1)");
    eval("Loop(1e12, 7)");
    EXPECT_EQ(eval("V1"), kMaxLoopRepeat + 1);
}

TEST_F(Flow, ListsNestNoDeeperThanTheirStack) {
    // The slot calls itself without end; V2 counts the levels that ran before the list stack
    // filled up.
    slot(9, "V2.(V2 + 1), List(9)");
    eval("List(9)");
    EXPECT_EQ(eval("V2"), kListDepth);
    EXPECT_EQ(uf.ListDepth, 0);
}

TEST_F(Flow, ASlotThatDoublesItsWorkPerLevelIsStopped) {
    // Each level doubles the work. The run stops with kMessage and its text rather than running
    // out of time.
    slot(5, "Ex(Me) + Ex(Me) + 1");
    eval("Ex(5)");
    EXPECT_EQ(uf.parser.GetParserError(), kMessage);
    EXPECT_EQ(uf.parser.GetParserErrorData(), "Too many nested evaluations");
    // The next top-level evaluation starts its count afresh.
    EXPECT_EQ(eval("Ex(2)"), 20);
    EXPECT_EQ(uf.parser.GetParserError(), 0);
}

}  // namespace
}  // namespace veltmark::userfunc
