/*
 * Drives the Chaos, FunGen and NumGen module types through the fixture's helpers. Chaos steps one
 * of three maps (Burt shift, bifurcation or Henon) from its seed's row of the random table, and
 * keeps separate state per seed and per map. FunGen looks a waveform up by Length and Step on
 * every update. NumGen outputs the digit sum of a counter, in a base set by an input, modulo 128.
 * Chaos outputs the map's value times Scale plus Offset, capped at 127.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "engine/BasicMath.h"
#include "modules/fractals/FractalsFixture.h"

namespace veltmark {
namespace {

using test::kHeld;

struct GeneratorTypesTest : test::FractalsFixture {
    // Mirrors that output rule: v = 1 with Offset 20 gives 127 + 20 = 147, capped at 127.
    int scaled(double v, int scale = 127, int offset = 0) {
        return std::min(basic::toInteger(scale * v) + offset, 127);
    }
};

// ---- Chaos ----

TEST_F(GeneratorTypesTest, BurtShiftStartsFromAnEmptyRegisterAndReloadsFromTheSeedsRow) {
    ChaosInstance& c = make<Chaos>(TypeId::Chaos);
    setAll(c, {0, 7, 0, 100, 20});
    EXPECT_EQ(clock(c), 20) << "the first output is the Offset";
    // Seed 7's row starts at entry 7 x 128. Its first value is rounded to a multiple of 1/65535
    // and passed through float before scaling by 100 and adding Offset 20.
    const double loaded = basic::toLong(T[7 * 128] * 65535.0) / 65535.0;
    EXPECT_EQ(clock(c), std::min(basic::toInteger(100 * static_cast<double>(static_cast<float>(loaded))) + 20, 127));
    EXPECT_EQ(c.Burt.k, 1);
}

TEST_F(GeneratorTypesTest, BurtShiftMasksRoundHalfToEven) {
    // Entries 2 and 3 of seed 0's row are set before the instance is made, so its first step reads
    // them.
    engine.ranFunTable.RandomTable[2] = 0.5f;
    engine.ranFunTable.RandomTable[3] = 0.0f;
    ChaosInstance& c = make<Chaos>(TypeId::Chaos);
    clock(c);
    EXPECT_EQ(c.Burt.M[0], 256) << "15 x 0.5 = 7.5 rounds to 8";
    EXPECT_EQ(c.Burt.M[1], 1);
}

TEST_F(GeneratorTypesTest, BifurcationStartsFromItsSeedsRow) {
    ChaosInstance& c = make<Chaos>(TypeId::Chaos);
    c.choose(ChaosInstance::kBifurcation);
    setAll(c, {0, 5, 0, 127, 0});
    // Seed 5's row starts at 640: entry 4 sets r and entry 5 the start, so the first output is one
    // logistic step and the second another.
    const double r = 3 + T[644], x = r * T[645] * (1 - T[645]);
    EXPECT_EQ(clock(c), scaled(static_cast<float>(x)));
    EXPECT_EQ(clock(c), scaled(static_cast<float>(r * x * (1 - x))));
}

TEST_F(GeneratorTypesTest, HenonSeedZeroIsTheClassicMapAndDampsItsNegativePoints) {
    ChaosInstance& c = make<Chaos>(TypeId::Chaos);
    c.choose(ChaosInstance::kHenon);
    setAll(c, {0, 0, 0, 127, 0});
    EXPECT_EQ(clock(c), 18);
    EXPECT_EQ(clock(c), 97);
    EXPECT_LT(c.Henon.p.X, 0);
    clock(c);
    EXPECT_EQ(c.Henon.j, 1) << "the third step damps the negative point first";
}

TEST_F(GeneratorTypesTest, HenonStartsAgainWhereItsPointIsNoNumber) {
    ChaosInstance& c = make<Chaos>(TypeId::Chaos);
    c.choose(ChaosInstance::kHenon);
    setAll(c, {0, 0, 0, 127, 0});
    clock(c);
    // A point of -infinity and NaN makes the map start over, repeating 18 and 97.
    c.Henon.p.X = -std::numeric_limits<float>::infinity();
    c.Henon.p.Y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(clock(c), 18);
    EXPECT_EQ(clock(c), 97);
}

// Seeds 3, 4 and back to 3: the third value is the one seed 3 would have given next.
TEST_F(GeneratorTypesTest, ASeedComesBackWhereItStopped) {
    for (int map : {ChaosInstance::kBifurcation, ChaosInstance::kHenon}) {
        ChaosInstance& alone = make<Chaos>(TypeId::Chaos);
        ChaosInstance& switched = make<Chaos>(TypeId::Chaos);
        for (ChaosInstance* c : {&alone, &switched}) {
            c->choose(map);
            setAll(*c, {0, 3, 0, 127, 0});
        }
        const std::vector<int> three = clocks(alone, 6);
        // Three values at seed 3, two at seed 4, then three at seed 3 again, which must match the
        // fourth to sixth of the instance that stayed on seed 3.
        std::vector<int> mixed = clocks(switched, 3);
        set(switched, ChaosInstance::kSeed, 4);
        clocks(switched, 2);
        set(switched, ChaosInstance::kSeed, 3);
        for (int v : clocks(switched, 3)) mixed.push_back(v);
        EXPECT_EQ(mixed, three) << map;
    }
}

TEST_F(GeneratorTypesTest, ChaosStepsOncePerEdgeAndHoldsItsFirstValueWhileReset) {
    ChaosInstance& c = make<Chaos>(TypeId::Chaos);
    c.choose(ChaosInstance::kBifurcation);
    EXPECT_EQ(step(c, {127, 9, 0, 127, 0}), 0) << "a new instance needs the clock at 0 first";
    const int first = clock(c);
    EXPECT_EQ(step(c, {127}), first);
    EXPECT_NE(clock(c), first);
    step(c, {kHeld, kHeld, 127});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(c, {127}), first) << "NZ resets to seed and holds";
    setAll(c, {0, kHeld, 0, 0, 127});
    EXPECT_EQ(clock(c), 127) << "Scale 0 gives the Offset";
}

TEST_F(GeneratorTypesTest, ARecallSwitchesTheMapWithoutStartingAnyAfresh) {
    ChaosInstance& alone = make<Chaos>(TypeId::Chaos);
    ChaosInstance& recalled = make<Chaos>(TypeId::Chaos);
    for (ChaosInstance* c : {&alone, &recalled}) setAll(*c, {0, 11, 0, 127, 0});
    const std::vector<int> burt = clocks(alone, 4);
    // Three Burt values, one Henon step after a recall switches maps, then a recall back that must
    // give Burt's fourth value.
    std::vector<int> mixed = clocks(recalled, 3);
    recalled.PatchStore();
    recalled.rec().Choice[0] = ChaosInstance::kHenon;
    recalled.PatchChange();
    EXPECT_EQ(recalled.chosen(), ChaosInstance::kHenon);
    // The recall leaves the Seed input on the fixed source it had.
    EXPECT_EQ(recalled.In[ChaosInstance::kSeed].pos, pos("~  11"));
    clock(recalled);
    recalled.rec().Choice[0] = ChaosInstance::kBurtShift;
    recalled.PatchChange();
    mixed.push_back(clock(recalled));
    EXPECT_EQ(mixed, burt);
}

// ---- Func Gen ----

TEST_F(GeneratorTypesTest, FuncGenLooksTheWaveformUpAtTheStep) {
    const auto& tables = engine.ranFunTable;
    // Random reads entry Length x 128 + Step: 2 x 128 + 5 = 261, and Smooth Random reads 7 x 128 +
    // 1 = 897.
    const struct {
        int function, length, step, scale, offset, out;
    } cases[] = {
        {FunGenInstance::kSine, 32, 16, 127, 0, 127},  // phase 63.5 rounds to 64
        {FunGenInstance::kRampUp, 64, 32, 127, 0, 64},
        {FunGenInstance::kRampDn, 127, 27, 127, 0, 100},
        {FunGenInstance::kTriangle, 10, 50, 64, 0, 1},  // past the cycle: the end value 1, scaled
        {FunGenInstance::kTriangle, 10, 50, 63, 0, 0},
        {FunGenInstance::kSine, 0, 16, 127, 50, 0},  // Length 0: 0 whatever Scale and Offset
        {FunGenInstance::kRampUp, 127, 100, 0, 33, 33},
        {FunGenInstance::kRampUp, 127, 100, 127, 127, 127},
        {FunGenInstance::kRandom, 2, 5, 127, 3, std::min(basic::toInteger(127.0 * tables.RandomTable[261]) + 3, 127)},
        {FunGenInstance::kRandom, 0, 9, 100, 0, basic::toInteger(100.0 * tables.RandomTable[9])},
        {FunGenInstance::kSmoothRandom, 7, 1, 127, 0, basic::toInteger(127.0 * tables.SmoothRandomTable[897])},
    };
    for (const auto& c : cases) {
        FunGenInstance& f = make<FunGen>(TypeId::FunGen);
        f.choose(c.function);
        // The four inputs are fed in the order Step, Length, Scale, Offset.
        EXPECT_EQ(step(f, {c.step, c.length, c.scale, c.offset}), c.out)
            << c.function << " L" << c.length << " S" << c.step << " x" << c.scale << " +" << c.offset;
    }
}

TEST_F(GeneratorTypesTest, FuncGenFollowsItsInputsOnEveryUpdateAndWritesOnlyChanges) {
    FunGenInstance& f = make<FunGen>(TypeId::FunGen);
    EXPECT_EQ(step(f, {127}), 3) << "a new panel: Length and Scale on, Sine at its end";
    EXPECT_EQ(step(f, {kHeld, kHeld, kHeld, 10}), 13) << "Offset alone changes the output, no clock";
    // Overwriting the bus shows whether the unchanged output is written again.
    lists.ValueBus[f.busAddress()] = 99;
    EXPECT_EQ(step(f, {kHeld}), 99) << "an unchanged output is not written again";
    EXPECT_EQ(step(f, {64}), 127) << "at most 127";
}

// ---- Num Gen ----

TEST_F(GeneratorTypesTest, NumGenSumsTheDigitsOfItsCounter) {
    NumGenInstance& two = make<NumGen>(TypeId::NumGen);
    step(two, {127, 0, 0, 0, 0, 127});
    step(two, {0, kHeld, kHeld, kHeld, kHeld, 0});
    std::vector<int> sums{two.output()};
    for (int v : clocks(two, 11)) sums.push_back(v);
    // Base 2 digit sums of 0 to 11: 11 = 1011 sums to 3.
    EXPECT_EQ(sums, (std::vector<int>{0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3}));

    NumGenInstance& three = make<NumGen>(TypeId::NumGen);
    setAll(three, {0, 1});
    // Input 1 at 1 gives base 3: 9 = 100 sums to 1.
    EXPECT_EQ(clocks(three, 10), (std::vector<int>{0, 1, 2, 1, 2, 3, 2, 3, 4, 1}));

    NumGenInstance& back = make<NumGen>(TypeId::NumGen);
    setAll(back, {0, 0, 0, 127});
    EXPECT_EQ(clocks(back, 2), (std::vector<int>{0, 20})) << "1048575 has twenty one bits";

    // 16510 = 127 x 129 + 127 sums to 254, and 16640 = 128 x 129 + 128 sums to 256; the outputs
    // are these modulo 128.
    const struct {
        std::int32_t n;
        int sum;
    } base129[] = {{16510, 126}, {16640, 0}};
    for (const auto& c : base129) {
        NumGenInstance& big = make<NumGen>(TypeId::NumGen);
        setAll(big, {0, 127});
        step(big, {0});
        big.N = c.n;
        EXPECT_EQ(step(big, {127}), c.sum) << c.n;
    }
}

TEST_F(GeneratorTypesTest, NumGenRestartsAtItsSeedWhileTheClockIsHigh) {
    NumGenInstance& n = make<NumGen>(TypeId::NumGen);
    n.setTicked(true);
    EXPECT_EQ(step(n, {0, 0, 0, 0, 1, 127, 0}), 0);
    EXPECT_EQ(n.N, 0) << "a reset waits for the clock";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(n, {127}), 1) << "8192 has one bit, and the reset holds it";
    EXPECT_EQ(n.N, 8193);
    EXPECT_EQ(step(n, {kHeld, kHeld, kHeld, kHeld, kHeld, 0}), 1) << "the clock is still high";
    EXPECT_EQ(clock(n), 2);
    setAll(n, {kHeld, kHeld, kHeld, kHeld, 127, 0, 127});
    timers.ResetPending = true;
    EXPECT_EQ(step(n, {127}), 127);
    EXPECT_EQ(n.N, 127 * 8192 + 1);
    // The engine's pending-reset flag is cleared again after the step that uses it.
    timers.ResetPending = false;
}

}  // namespace
}  // namespace veltmark
