// Slots are evaluated inside the tick, where an allocation can stall the clock thread on the allocator's
// lock. This program counts every allocation made through the global operator new.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "support/CountingAllocator.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/parser/UCFastMath.h"

namespace veltmark::userfunc {
namespace {

double input(const CallArgs& call) { return *static_cast<const double*>(call.user); }
double firstTextLength(const CallArgs& call) { return static_cast<double>(call.text(1).size()); }
double evaluateHandle(const CallArgs& call) { return call.parser->ucEvaluate(static_cast<int>(call.args[0])); }

TEST(EvaluationAllocation, EvaluatingAllocatesNothingEvenThroughCallbacksTextsAndErrors) {
    UCFastMath parser;
    const double in1 = 100;
    parser.DefineFunction("In1()", input, const_cast<double*>(&in1));
    parser.ucAlias("In1", "In1()");
    parser.DefineFunction("Len(s$)", firstTextLength);
    parser.DefineFunction("Ex(1)", evaluateHandle);
    parser.DefineFunction("LIM(n)=min(max(0,n),127)");
    parser.DefineVariable("Pi=3.14159265358979");
    parser.DefineVariable("Word", "some text");
    const int inner = parser.ucParse("sin(in1*Pi/64)*63+64");
    const int handles[] = {
        inner,
        parser.ucParse("Lim(in1 * 2) + Len(Word) + Len(\"abc\") + Max(1, 2, 3, 4) + 5! + (in1 And 7)"),
        parser.ucParse("Ex(" + std::to_string(inner) + ") + iif(in1 > 64, 1, 2)"),
        parser.ucParse("1 / (in1 - 100)"),  // a division by zero on every evaluation
        parser.ucParse("Ex(999)"),          // a handle that does not exist
    };
    for (const int handle : handles) {
        ASSERT_NE(handle, 0) << parser.GetParserErrorData();
        parser.ucEvaluate(handle);
    }
    const long before = test::allocationCount();
    double total = 0;
    for (int i = 0; i < 1000; ++i) {
        for (const int handle : handles) {
            total += parser.ucEvaluate(handle);
        }
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_GT(total, 0);
}

TEST(EvaluationAllocation, LibrarySlotsAllocateNothingOnceTheirStoresExist) {
    Engine engine;
    UserFunctions& library = engine.state<UserFunctions>();
    library.RegisterFormulaLibrary();
    const char* texts[] = {
        "V0.(V0 + In1 And 127), LED(2 ^ (V0 \\ 4)), OUT(Lim(V0 + In2 * In3 / 127 - In4))",
        "List(3, 4), Loop(2, 3), Case(1, 4), Switch(1, 3), Ex(4)",
        "Store(1, V0, In1), Fetch(1, 3) + FetchX(2, 2) + Get(3), Ins(In2), Put(4, 1)",
        "TSet(24, 50), Tick(3, 1), Clk + Rising(In1, 3) + Falling(In2, 4) + SHRM(In1) + RCLL(V0) + RBIT(V0, 2)",
        "nLED(-5), ClkLED(1, 7), GOTO(3), UID + mID + Me + Prev + InC + CPS(2) + RRAN + RW + FitScale(In1, 2)",
    };
    for (int slot = 0; slot < 5; ++slot) {
        library.SlotExpr[static_cast<std::size_t>(slot + 1)] =
            library.parser.ucParse(std::string("fnEval(") + texts[slot] + ")");
        ASSERT_NE(library.SlotExpr[static_cast<std::size_t>(slot + 1)], 0) << texts[slot];
    }
    library.context.CurInputs = {100, 37, 12, 90};
    int errors = 0;
    auto tick = [&] {
        for (int panel = 0; panel < kUFInstances; ++panel) {
            for (int slot = 1; slot <= 5; ++slot) {
                library.evaluateFor(static_cast<UFType>(panel % kUFTypes), panel, slot);
                errors += library.parser.GetParserError() != 0 ? 1 : 0;
            }
        }
        engine.timers.AdvanceClocks();
    };
    tick();
    const long before = test::allocationCount();
    for (int i = 0; i < 50; ++i) {
        tick();
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace veltmark::userfunc
