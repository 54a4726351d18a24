/*
 * Runs each arithmetic module type through a table of operands and checks the output, the lamp and
 * whether the bus byte was written. Each table uses one instance, so every case follows the state
 * the previous case left. The fixture's step connects the operands to fixed constant sources and
 * puts a marker on the bus before the tick. Two further tests check that a disabled instance holds
 * its output and lamp, and that in one tick a reader sees this tick's result of a type that runs
 * before it but the last tick's result of one that runs after it.
 */
#include "modules/math/Add.h"
#include "modules/math/Add2.h"
#include "modules/math/AddDiv.h"
#include "modules/math/Div.h"
#include "modules/math/MathFixture.h"
#include "modules/math/Modu.h"
#include "modules/math/MulAdd.h"
#include "modules/math/MulDiv.h"
#include "modules/math/Mult.h"
#include "modules/math/Percent.h"
#include "modules/math/Unity.h"

namespace veltmark {
namespace {

using test::Case;
using test::kOff;
using test::Seen;

// Each table runs on one instance from top to bottom; {out, lamp, wrote}: a result equal to the last one
// is not written again, and a lamp lights apart from the output.
struct MathTypesTest : test::MathFixture {};

// A divisor of 0, or both inputs Off, gives 0, and since the previous case already left 0 (1 /
// 127), nothing is written.
TEST_F(MathTypesTest, Divide) {
    expectCases(*this, make<Div>(TypeId::Div), {
        {{127, 1}, {127, false, true}},
        {{5, 2}, {2, false, true}},
        {{1, 127}, {0, false, true}},
        {{77, 0}, {0, false, false}},
        {{kOff, kOff}, {0, false, false}},
    });
}

// 127 mod 10 = 7, and 126 mod 127 = 126. A zero divisor gives 0, which equals the last result, so
// the bus is left alone.
TEST_F(MathTypesTest, Modulus) {
    expectCases(*this, make<Modu>(TypeId::Modu), {
        {{127, 10}, {7, false, true}},
        {{126, 127}, {126, false, true}},
        {{0, 5}, {0, false, true}},
        {{99, 0}, {0, false, false}},
    });
}

// 11 * 11 = 121 fits. 12 * 11 = 132 is capped at 127 and lights the lamp. 127 * 127 caps again, so
// only the lamp shows and the unchanged 127 is not rewritten.
TEST_F(MathTypesTest, Multiply) {
    expectCases(*this, make<Mult>(TypeId::Mult), {
        {{11, 11}, {121, false, true}},
        {{12, 11}, {127, true, true}},
        {{127, 127}, {127, true, false}},
        {{1, 1}, {1, false, true}},
        {{127, 0}, {0, false, true}},
    });
}

// The lamp lights only past 127. 100 + 27 = 127 leaves it off, while 100 + 27 + 1 = 128 lights it
// with the output still at the unwritten 127.
TEST_F(MathTypesTest, Add) {
    expectCases(*this, make<Add>(TypeId::Add), {
        {{kOff, kOff, kOff}, {0, false, false}},
        {{100, 27, kOff}, {127, false, true}},
        {{100, 27, 1}, {127, true, false}},
        {{100, 27, 0}, {127, false, false}},
        {{127, 127, 127}, {127, true, false}},
        {{1, 2, 3}, {6, false, true}},
    });
}

// 64 + 63 = 127 fits, and 64 + 64 = 128 caps with the lamp.
TEST_F(MathTypesTest, Add2) {
    expectCases(*this, make<Add2>(TypeId::Add2), {
        {{64, 63}, {127, false, true}},
        {{64, 64}, {127, true, false}},
        {{0, 5}, {5, false, true}},
    });
}

// An empty operand list makes step connect nothing, so the hand-made connections stay. The last
// case connects input 0 to the constant 0.
TEST_F(MathTypesTest, UnityPassesItsSourceOnUnchanged) {
    UnityInstance& unity = make<Unity>(TypeId::Unity);
    connect(unity, UnityInstance::kInput, " mid (64)");
    EXPECT_EQ(step(unity, {}), (Seen{64, false, true}));
    connect(unity, UnityInstance::kInput, " On (127)");
    EXPECT_EQ(step(unity, {}), (Seen{127, false, true}));
    EXPECT_EQ(step(unity, {0}), (Seen{0, false, true}));
}

// The output is input * percent / 100, truncated: 127 * 50 / 100 = 63.5 gives 63, 3 * 50 / 100 =
// 1.5 gives 1, and 99 * 1 / 100 gives 0. 127 * 127 / 100 = 161 caps at 127 without the lamp.
TEST_F(MathTypesTest, PercentTruncatesAndCapsWithoutALamp) {
    expectCases(*this, make<Percent>(TypeId::Percent), {
        {{127, 100}, {127, false, true}},
        {{127, 50}, {63, false, true}},
        {{3, 50}, {1, false, true}},
        {{99, 1}, {0, false, true}},
        {{127, 127}, {127, false, true}},
        {{50, 0}, {0, false, true}},
    });
}

// 11 * 11 + 6 = 127 fits, and + 7 = 128 caps with the lamp. Going back to 127 without overflow
// turns the lamp off but does not rewrite the unchanged output.
TEST_F(MathTypesTest, MulAdd) {
    expectCases(*this, make<MulAdd>(TypeId::MulAdd), {
        {{11, 11, 6}, {127, false, true}},
        {{11, 11, 7}, {127, true, false}},
        {{127, 127, 127}, {127, true, false}},
        {{11, 11, 6}, {127, false, false}},
        {{0, 99, 9}, {9, false, true}},
        {{3, 4, kOff}, {12, false, true}},
    });
}

// The product is divided by the third input, with halves going to the even neighbour: 0.5 gives 0,
// 1.5 gives 2, 2.5 gives 2 and 3.5 gives 4. A 0 or Off divisor leaves the product as it is, as 10
// * 10 = 100 shows. 127 * 127 / 127 = 127 is exact, while / 126 ≈ 128.01 caps with the lamp.
TEST_F(MathTypesTest, MulDivRoundsHalvesToEven) {
    expectCases(*this, make<MulDiv>(TypeId::MulDiv), {
        {{1, 1, 2}, {0, false, false}},
        {{3, 1, 2}, {2, false, true}},
        {{5, 1, 2}, {2, false, false}},
        {{7, 1, 2}, {4, false, true}},
        {{3, 50, 100}, {2, false, true}},
        {{10, 10, 0}, {100, false, true}},
        {{10, 10, kOff}, {100, false, false}},
        {{127, 1, 0}, {127, false, true}},
        {{64, 2, 0}, {127, true, false}},
        {{127, 127, 127}, {127, false, false}},
        {{127, 127, 126}, {127, true, false}},
    });
}

TEST_F(MathTypesTest, AddDivAddsOrSubtractsThenDividesTruncating) {
    AddDivInstance& addDiv = make<AddDiv>(TypeId::AddDiv);
    // Inputs 1 to 3 are summed and divided by input 4, with 0 or Off meaning no division. 60 / 4 =
    // 15, 60 / 7 ≈ 8.57 truncates to 8, 381 / 2 = 190 caps with the lamp, 381 / 3 = 127 is exact,
    // and 381 / 4 = 95.25 gives 95.
    expectCases(*this, addDiv, {
        {{10, 20, 30, kOff}, {60, false, true}},
        {{10, 20, 30, 4}, {15, false, true}},
        {{10, 20, 30, 7}, {8, false, true}},
        {{100, 27, 0, 0}, {127, false, true}},
        {{100, 28, 0, 0}, {127, true, false}},
        {{127, 127, 127, 2}, {127, true, false}},
        {{127, 127, 127, 3}, {127, false, false}},
        {{127, 127, 127, 4}, {95, false, true}},
    });
    // With subtracts on, input 3 is taken away: (50 + 30 - 20) / 2 = 30. 5 - 6 gives 0 without the
    // lamp, while 127 + 127 - 1 = 253 still caps with it.
    addDiv.setSubtracts(true);
    expectCases(*this, addDiv, {
        {{50, 30, 20, 2}, {30, false, true}},
        {{100, 0, 0, 1}, {100, false, true}},
        {{5, 0, 6, 2}, {0, false, true}},
        {{127, 127, 1, 1}, {127, true, true}},
        {{0, 0, 127, 1}, {0, false, true}},
    });
}

TEST_F(MathTypesTest, ADisabledInstanceFreezesOutputAndLampUntilItsResultDiffers) {
    MultInstance& mult = make<Mult>(TypeId::Mult);
    // 12 * 11 = 132 caps, so the instance shows 127 with the lamp on before it is disabled.
    EXPECT_EQ(step(mult, {12, 11}), (Seen{127, true, true}));
    ASSERT_TRUE(type<Mult>(TypeId::Mult).SetEnabled(mult.mID, false));
    // While disabled, the 2 * 3 case neither writes the bus nor clears the lamp.
    EXPECT_EQ(step(mult, {2, 3}), (Seen{127, true, false}));
    type<Mult>(TypeId::Mult).SetEnabled(mult.mID, true);
    // Once enabled again, 2 * 3 = 6 differs from the held 127, so it is written and the lamp goes
    // out.
    EXPECT_EQ(step(mult, {2, 3}), (Seen{6, false, true}));
}

// Within a pass the math types run Unity, Mult, Div, Modu, MulDiv, MulAdd, Add2, Add, AddDiv, Minus, Carry,
// Percent: a reader of a type earlier in that order sees this tick's result, of a later one the last tick's.
TEST_F(MathTypesTest, AReaderSeesTheSamePassResultOfATypeThatRunsBeforeIt) {
    PercentInstance& percent = make<Percent>(TypeId::Percent);
    AddInstance& add = make<Add>(TypeId::Add);
    MultInstance& mult = make<Mult>(TypeId::Mult);
    connect(percent, PercentInstance::kIn, "Add-1");
    connectConstant(percent, PercentInstance::kPercent, 100);
    connect(mult, MultInstance::kInput1, "Add-1");
    connectConstant(mult, MultInstance::kInput2, 1);
    connectConstant(add, AddInstance::kInput1, 40);
    lists.ClockTick();
    // Percent runs after Add and reads 40 * 100 / 100 in the same tick. Mult runs before Add, so
    // it still reads Add's earlier 0 until the next tick.
    EXPECT_EQ(percent.output(), 40);
    EXPECT_EQ(mult.output(), 0);
    lists.ClockTick();
    EXPECT_EQ(mult.output(), 40);
}

}  // namespace
}  // namespace veltmark
