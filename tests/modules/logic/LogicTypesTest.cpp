/*
 * Runs each logic module type in a clock fixture engine: Val sources feed the inputs, one tick is
 * one update, and the module's bus value is read after each. wired builds instances and play
 * drives input sequences, so each test checks a type's rule, when it writes the bus, how snapshots
 * keep its settings and how a disabled instance holds its state. The last test gives the
 * serialized sizes of blank records.
 */
#include <algorithm>
#include <vector>

#include "modules/clocks/ClockFixture.h"
#include "modules/logic/LogicCatalog.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

using test::runs;

// Val-1 .. Val-4 drive the inputs, in input order unless a case says otherwise.
struct LogicTypesTest : test::ClockFixture {
    // An instance with its first inputs on Val-1, Val-2, ...
    template <class Type>
    auto& wired(TypeId id, int inputs) {
        auto& m = make<Type>(id);
        // Source k + 1 feeds input k.
        for (int k = 0; k < inputs; ++k) connectVal(m, k, k + 1);
        return m;
    }
    // Sets the sources to the values of each step, one tick per step; the output after each.
    std::vector<int> play(const ModuleInstance& m, const std::vector<std::vector<int>>& steps) {
        std::vector<int> out;
        for (const std::vector<int>& values : steps) {
            // A step with fewer values leaves the later sources at their last value.
            for (std::size_t k = 0; k < values.size(); ++k) set(static_cast<int>(k) + 1, static_cast<std::uint8_t>(values[k]));
            ticks(1);
            out.push_back(m.output());
        }
        return out;
    }
    // One update, returning the output after it.
    int once(const ModuleInstance& m, std::vector<int> values) { return play(m, {std::move(values)}).back(); }
};

TEST_F(LogicTypesTest, TheCombiningTypesComputeBitByBit) {
    auto& andGate = wired<LogiAND>(TypeId::LogiAND, 2);
    auto& orGate = wired<LogiOR>(TypeId::LogiOR, 2);  // the third input stays unconnected
    auto& xorGate = wired<LogiXOR>(TypeId::LogiXOR, 2);
    // 100 & 63 = 36 and 100 ^ 63 = 91; with input 0 on On (127), 127 ^ 27 = 100.
    EXPECT_EQ(once(andGate, {100, 63}), 36);
    EXPECT_EQ(once(andGate, {127, 0}), 0);
    EXPECT_EQ(once(orGate, {1, 2}), 3);
    EXPECT_EQ(once(xorGate, {100, 63}), 91);
    // With the third input on Val-3, 64 | 63 | 0 = 127.
    connectVal(orGate, 2, 3);
    EXPECT_EQ(once(orGate, {64, 63, 0}), 127);
    connect(xorGate, 0, " On (127)");
    EXPECT_EQ(once(xorGate, {0, 27}), 100);
}

TEST_F(LogicTypesTest, NotWritesAtItsFirstUpdateAndNum2GOnlyWhenItsGateChanges) {
    auto& notGate = make<LogiEQ0>(TypeId::LogiEQ0);
    auto& num2g = wired<LogiNE0>(TypeId::LogiNE0, 1);
    // The bus is preset so a skipped write shows: the input stays 0, the result 0 matches the
    // first output, and 55 remains.
    lists.ValueBus[num2g.busAddress()] = 55;  // left there by anything else
    ticks(1);
    EXPECT_EQ(notGate.output(), 127);
    EXPECT_EQ(num2g.output(), 55) << "its result 0 equals its first output";

    EXPECT_EQ(once(num2g, {5}), 127);
    // Another foreign value: 90 keeps the gate on, so nothing is written.
    lists.ValueBus[num2g.busAddress()] = 33;
    EXPECT_EQ(once(num2g, {90}), 33) << "5 to 90 is no change of the gate";
}

TEST_F(LogicTypesTest, InvertAndMaskApplyTheLitLampsToTheirInput) {
    auto& invert = wired<Invert>(TypeId::Invert, 1);
    auto& mask = wired<Mask>(TypeId::Mask, 1);
    // Invert flips the lit bits, 64 with 5 giving 69 and 127 with 100 giving 27; Mask keeps only
    // them, so 15 of 127 gives 15.
    const struct {
        PatternFrame& m;
        int pattern, in, out;
    } cases[] = {
        {invert, 5, 5, 0}, {invert, 64, 5, 69}, {invert, 127, 100, 27}, {invert, 0, 100, 100},
        {mask, 15, 127, 15}, {mask, 127, 100, 100}, {mask, 0, 100, 0},
    };
    for (const auto& c : cases) {
        // Setting LedBits directly skips the toggles, so each case needs only one update.
        c.m.LedBits = static_cast<std::uint8_t>(c.pattern);
        EXPECT_EQ(once(c.m, {c.in}), c.out) << c.m.rec().Name << " " << c.in << " with " << c.pattern;
    }
}

TEST_F(LogicTypesTest, ThePatternBelongsToTheSnapshotAndAStoredEighthBitStaysStored) {
    // The pattern 1 + 64 = 65 is stored in snapshot 0 only, so snapshot 1 recalls 0.
    timers.SnapshotCount = 2;
    auto& mask = wired<Mask>(TypeId::Mask, 1);
    mask.toggleBit(6);
    mask.toggleBit(0);
    EXPECT_EQ(mask.pattern(), 65);
    lists.PatchStoreAll();
    timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(mask.pattern(), 0) << "never stored in snapshot 1";
    timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(mask.pattern(), 65);

    // Recall uses 200 masked to 72, but the next store writes the record's 200 back unchanged.
    type<Mask>(TypeId::Mask).Recs[0].LedBits[0] = 200;  // as a damaged or foreign file may hold it
    lists.PatchChangeAll();
    EXPECT_EQ(once(mask, {127}), 72);
    lists.PatchStoreAll();
    EXPECT_EQ(type<Mask>(TypeId::Mask).Recs[0].LedBits[0], 200);
}

TEST_F(LogicTypesTest, ShiftTakesItsDirectionAndRotationFromItsBoxes) {
    auto& shift = wired<Shift>(TypeId::Shift, 2);
    // 85 by 3 as in shift7: right 10, left 40, rotated right 90, rotated left 45.
    const struct {
        bool left, rot;
        int out;
    } cases[] = {{false, false, 10}, {true, false, 40}, {false, true, 90}, {true, true, 45}};
    for (const auto& c : cases) {
        shift.setLeft(c.left);
        shift.setRot(c.rot);
        EXPECT_EQ(once(shift, {85, 3}), c.out) << c.left << c.rot;
    }
    shift.LeftShift = 2;  // a stored byte other than 1 reads as clear
    // Rotation is still set from the last case, so the cleared direction rotates right, giving 90.
    EXPECT_EQ(once(shift, {85, 3}), 90);
}

TEST_F(LogicTypesTest, GatesWeighTheGatesWhenItsClockFires) {
    auto& gates = make<Gates>(TypeId::Gates);
    // Clock on Val-1, gate 0 on Val-2 with weight 1 and gate 6 on Val-3 with weight 64.
    connectVal(gates, GatesInstance::kClock, 1);
    connectVal(gates, 0, 2);
    connectVal(gates, 6, 3);
    // The 0 to 10 rise samples 1 + 64 = 65; the 20 and 0 steps do not fire; 126 fires twice, first
    // with only gate 6 for 64, then with both for 65; 126 to 10 keeps 65.
    EXPECT_EQ(play(gates, {{0, 5, 1}, {10, 5, 1}, {20, 0, 0}, {0, 0, 0}, {126, 0, 1}, {126, 1, 1}, {10, 1, 0}}),
              (std::vector<int>{0, 65, 65, 65, 64, 65, 65}));
}

// One table per type: the values of the inputs on each update and the output after it. Every sequence
// starts on a new instance, whose edges start unarmed.
TEST_F(LogicTypesTest, TheEdgeTypesFollowTheirSequences) {
    const struct {
        TypeId id;
        int inputs;
        std::vector<std::vector<int>> steps;
        std::vector<int> out;
    } cases[] = {
        {TypeId::Pulse, 1, {{0}, {5}, {5}, {5}}, {0, 127, 0, 0}},
        {TypeId::Pulse, 1, {{0}, {5}, {9}}, {0, 127, 0}},
        {TypeId::Pulse, 1, {{5}, {5}, {0}, {5}}, {0, 0, 0, 127}},
        {TypeId::Sync, 2, {{0, 0}, {100, 0}, {100, 0}, {100, 64}, {100, 64}}, {0, 0, 0, 127, 0}},
        {TypeId::Sync, 2, {{100, 0}, {100, 0}, {100, 64}, {100, 0}, {100, 64}}, {0, 0, 0, 0, 0}},
        {TypeId::Sync, 2, {{0, 0}, {5, 0}, {0, 0}, {5, 0}, {0, 1}, {0, 1}}, {0, 0, 0, 0, 127, 0}},
        {TypeId::Flip, 2, {{0, 0}, {5, 5}}, {0, 0}},
        {TypeId::Flip, 2, {{0, 0}, {5, 0}, {5, 0}, {5, 1}}, {0, 127, 127, 0}},
    };
    for (const auto& c : cases) {
        ModuleTypeProcs& t = *engine.type(c.id);
        t.Create();
        // created.last names the slot Create just filled, so each case works on its own new
        // instance.
        ModuleInstance& m = *t.instance(created.last);
        for (int k = 0; k < c.inputs; ++k) connectVal(m, k, k + 1);
        EXPECT_EQ(play(m, c.steps), c.out) << t.info().caption;
    }
}

TEST_F(LogicTypesTest, FlipWithFeedbackTogglesOnEverySetEdge) {
    auto& flip = wired<Flip>(TypeId::Flip, 2);
    // Only Val-1 changes here, so Reset stays at 0 and every rise of Set toggles.
    flip.setFeedBack(true);
    EXPECT_EQ(play(flip, {{0}, {5}, {0}, {5}, {0}, {5}}), (std::vector<int>{0, 127, 127, 0, 0, 127}));
    flip.FeedBack = 2;  // only a stored 1 is feedback
    // Reset on Val-2 rises from 0 to 9, which the plain flip reads, clearing it from 127.
    EXPECT_EQ(play(flip, {{0, 0}, {0, 9}}), (std::vector<int>{127, 0}));
}

TEST_F(LogicTypesTest, GHoldCountsUpdatesInTurboAndThirtySecondNotesOtherwise) {
    auto& hold = wired<GHold>(TypeId::GHold, 3);
    hold.setTurbo(true);
    // Delay 2 and hold 3 from Val-2 and Val-3: the rise at step 2 gives two 0s, three 127s, then
    // 0.
    EXPECT_EQ(play(hold, {{0, 2, 3}, {5}, {5}, {5}, {5}, {5}, {5}}), (std::vector<int>{0, 0, 0, 127, 127, 127, 0}));
    // Delay 0 and hold 1: the rise gives one 127.
    EXPECT_EQ(play(hold, {{0, 0, 1}, {5}, {5}}), (std::vector<int>{0, 127, 0}));
    // An edge in the hold with a delay of 4 drops the output and raises it 4 updates later.
    EXPECT_EQ(play(hold, {{0, 0, 10}, {5}, {0}, {5, 4}, {5}, {5}, {5}, {5}}),
              (std::vector<int>{0, 127, 127, 0, 0, 0, 0, 127}));

    hold.setTurbo(false);  // the running hold goes on in 32nd notes until it ends
    // Delay 1 and hold 1, then forty ticks leave the output low.
    play(hold, {{0, 1, 1}});
    ticks(40);
    ASSERT_EQ(hold.output(), 0);
    set(1, 5);
    // run collects 8 outputs after the rise; counted in 32nd notes, the high level starts within 3
    // ticks and lasts exactly three.
    const std::vector<int> after = run(hold, 8);
    const auto first = std::find(after.begin(), after.end(), 127) - after.begin();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 3);
    EXPECT_EQ(std::count(after.begin(), after.end(), 127), 3) << "exactly three ticks";
}

TEST_F(LogicTypesTest, ADisabledInstanceKeepsItsEdgesCountsAndOutput) {
    auto& pulse = wired<Pulse>(TypeId::Pulse, 1);
    auto& pulses = type<Pulse>(TypeId::Pulse);
    EXPECT_EQ(play(pulse, {{0}, {5}}), (std::vector<int>{0, 127}));
    pulses.SetEnabled(pulse.mID, false);
    // Disabled, the module keeps its 127 and does not read the 0s.
    EXPECT_EQ(play(pulse, {{0}, {0}}), (std::vector<int>{127, 127})) << "the pulse stays on the bus";
    set(1, 5);
    pulses.SetEnabled(pulse.mID, true);
    EXPECT_EQ(play(pulse, {{5}}), std::vector<int>{0}) << "the 0 read while off was never seen";
}

TEST(LogicRecords, BlankRecordsTakeTheirSizesInAModuleFile) {
    // Going from one input to eight adds 4116 - 532 = 3584 bytes, 512 per input.
    EXPECT_EQ(test::recordBytes(InputsRecord<1>{}), 532u);
    EXPECT_EQ(test::recordBytes(PatternRecord{}), 660u);
    EXPECT_EQ(test::recordBytes(FlipRecord{}), 1172u);
    EXPECT_EQ(test::recordBytes(ShiftRecord{}), 1300u);
    EXPECT_EQ(test::recordBytes(GHoldRecord{}), 1684u);
    EXPECT_EQ(test::recordBytes(InputsRecord<8>{}), 4116u);
}

}  // namespace
}  // namespace veltmark
