/*
 * Drives the process module types through a test clock. Each instance has its inputs wired to the
 * Val sources; a test sets those values, runs one tick and reads the instance's bus byte. Beside
 * the computed results, the tests fix when a module writes: only when its result differs from the
 * last one it wrote. A value planted on the bus with mark therefore survives an unchanged result.
 * Level's knobs and Mixer's sliders are checked for immediate writes, for storage and recall per
 * snapshot, and for stored values out of range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ScaleQuantizers.h"
#include "modules/clocks/ClockFixture.h"
#include "modules/process/ProcessCatalog.h"

namespace veltmark {
namespace {

// Val-1 .. Val-4 drive the inputs, in input order.
struct ProcessTypesTest : test::ClockFixture {
    // Makes an instance and connects its first `inputs` inputs to Val-1 upward; any further inputs
    // stay unconnected.
    template <class Type>
    auto& wired(TypeId id, int inputs) {
        auto& m = make<Type>(id);
        for (int k = 0; k < inputs; ++k) connectVal(m, k, k + 1);
        return m;
    }
    // Sets Val-1, Val-2, ... and runs one tick; the output after it.
    int once(const ModuleInstance& m, std::vector<int> values) {
        for (std::size_t k = 0; k < values.size(); ++k)
            set(static_cast<int>(k) + 1, static_cast<std::uint8_t>(values[k]));
        ticks(1);
        return m.output();
    }
    // Puts a value on an instance's own address, as anything else might; an output on change leaves it.
    void mark(const ModuleInstance& m, std::uint8_t value) { lists.ValueBus[m.busAddress()] = value; }
};

TEST_F(ProcessTypesTest, BoundsScaleAndOctaveComputeFromTheirInputs) {
    auto& bounds = wired<Bounds>(TypeId::Bounds, 3);
    auto& scale = wired<Scaler>(TypeId::Scaler, 3);
    auto& octave = wired<Octave>(TypeId::Octave, 3);
    EXPECT_EQ(once(bounds, {60, 100, 20}), 60);
    EXPECT_EQ(once(bounds, {110, 100, 20}), 100);
    EXPECT_EQ(once(bounds, {5, 100, 20}), 20);
    // Here the bounds cross, upper 30 below lower 50, and the lower bound 50 wins whatever the
    // value.
    EXPECT_EQ(once(bounds, {90, 30, 50}), 50);
    EXPECT_EQ(once(scale, {100, 50, 10}), 60);
    EXPECT_EQ(once(scale, {5, 10, 0}), 0);
    EXPECT_EQ(once(octave, {64, 2, 0}), 28);
    EXPECT_EQ(once(octave, {36, 2, 0}), 0);
    EXPECT_EQ(once(octave, {23, 1, 100}), 123);
    EXPECT_EQ(once(octave, {25, 1, 100}), 101);
    EXPECT_EQ(once(octave, {11, 0, 120}), 127);
}

TEST_F(ProcessTypesTest, QuantizeMovesNotesOntoTheNumberedScaleAndStaysOnTheBus) {
    auto& quantize = wired<Qscale>(TypeId::Qscale, 2);
    const struct {
        int note, scale, expected;
    } cases[] = {
        {61, 1, 60}, {63, 1, 64}, {66, 1, 67}, {70, 1, 69}, {68, 4, 69}, {60, 3, 61}, {64, 3, 63},
        {70, 5, 60}, {5, 6, 0},   {6, 6, 12},  {66, 6, 72}, {127, 3, 126}, {126, 6, 120}, {127, 6, 120},
        {61, 0, 61}, {61, 9, 61}, {61, 127, 61},
    };
    // Scales 0, 9 and 127 leave the note as it is. On scale 6, note 6 lies midway between 0 and 12
    // and goes up to 12, while 5 goes down to 0.
    for (const auto& c : cases) EXPECT_EQ(once(quantize, {c.note, c.scale}), c.expected) << c.note << " on " << c.scale;
}

TEST_F(ProcessTypesTest, AnUnchangedResultLeavesTheBusAlone) {
    auto& quantize = wired<Qscale>(TypeId::Qscale, 2);
    auto& bounds = wired<Bounds>(TypeId::Bounds, 3);
    ticks(1);
    EXPECT_EQ(quantize.output(), 0) << "all inputs 0: nothing written";
    EXPECT_EQ(once(quantize, {61, 1}), 60);
    // The mark comes after 60 was written. The next result, also 60, equals that last write, so
    // the planted 99 stays.
    mark(quantize, 99);
    EXPECT_EQ(once(quantize, {60, 1}), 99) << "61 and 60 both give 60";
    EXPECT_EQ(once(bounds, {60, 100, 20}), 60);
    mark(bounds, 5);
    // An identical input set gives the same 60, so the planted 5 stays.
    EXPECT_EQ(once(bounds, {60, 100, 20}), 5);
}

TEST_F(ProcessTypesTest, LevelScalesByItsKnobsAndRoundsHalfToEven) {
    auto& level = wired<Level>(TypeId::Level, 1);
    // The knob is stored less 64, so 64 means no offset and 0 means -64. For example 101 x 100% -
    // 64 = 37, while 63 - 64 is held at 0.
    const struct {
        int percent, knob, in, expected;
    } cases[] = {
        {100, 64, 5, 5},  {100, 64, 127, 127}, {50, 64, 10, 5}, {50, 64, 11, 6},  {50, 64, 12, 6},
        {0, 127, 90, 63}, {100, 0, 63, 0},     {100, 0, 101, 37}, {127, 64, 127, 127},
    };
    for (const auto& c : cases) {
        level.turnLevel(c.percent);
        level.turnOffset(c.knob);
        EXPECT_EQ(once(level, {c.in}), c.expected) << c.in << " at " << c.percent << "% knob " << c.knob;
    }
}

TEST_F(ProcessTypesTest, ALevelKnobWritesAtOnceAndCountsAsTheLastOutput) {
    auto& level = wired<Level>(TypeId::Level, 1);
    EXPECT_EQ(once(level, {40}), 40);
    // 40 x 50% = 20 is written at the turn itself, and 20 becomes the last output that later
    // results are compared with.
    level.turnLevel(50);
    EXPECT_EQ(level.output(), 20) << "the turn writes at once";
    EXPECT_EQ(once(level, {80}), 40) << "a result equal to the one before the turn is still a change";

    engine.type(TypeId::Level)->SetEnabled(level.mID, false);
    // Knob 74 is an offset of +10, and the last input was 80, so 80 x 50% + 10 = 50.
    level.turnOffset(74);
    EXPECT_EQ(level.output(), 50) << "disabled, a knob turn still writes";
    EXPECT_EQ(once(level, {20}), 50) << "but updates do not";
    engine.type(TypeId::Level)->SetEnabled(level.mID, true);
    mark(level, 7);
    EXPECT_EQ(once(level, {80}), 7) << "the turn's value was the last written: nothing new to write";
    // 82 x 50% + 10 = 51 differs from the last write, 50, so it is written.
    EXPECT_EQ(once(level, {82}), 51);
}

TEST_F(ProcessTypesTest, LevelKeepsItsKnobsPerSnapshotFromFullLevelAtCreate) {
    timers.SnapshotCount = 2;
    auto& level = wired<Level>(TypeId::Level, 1);
    for (int s = 0; s < kSnapshots; ++s) {
        ASSERT_EQ(level.rec().percent(s), 100);
        ASSERT_EQ(level.rec().offset(s), 0);
    }
    timers.CurrentSnapshot = 1;
    lists.PatchStoreAll();  // the connection, in both snapshots
    timers.CurrentSnapshot = 0;
    set(1, 80);
    ticks(1);
    // Snapshot 0 now gets 50% and knob 74 (offset 10), while snapshot 1 still holds the 100% and 0
    // it was created with.
    level.turnLevel(50);
    level.turnOffset(74);
    lists.PatchStoreAll();
    timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    EXPECT_EQ(level.output(), 80) << "the recall writes at once";
    timers.CurrentSnapshot = 0;
    lists.PatchChangeAll();
    EXPECT_EQ(level.Percent, 50);
    EXPECT_EQ(level.Offset, 10);
    // The recalled knobs act on the held input at once: 80 x 50% + 10 = 50.
    EXPECT_EQ(level.output(), 50);
}

TEST_F(ProcessTypesTest, MixerWeighsItsInputsBySliders) {
    auto& mixer = wired<Mixer>(TypeId::Mixer, 4);
    EXPECT_EQ(once(mixer, {127, 127, 127, 127}), 0) << "a new Mixer has every level at 0";
    const struct {
        std::vector<int> in;
        std::array<int, 5> sliders;
        int expected;
    } cases[] = {
        {{127, 0, 0, 0}, {100, 0, 0, 0, 100}, 127}, {{127, 0, 0, 0}, {100, 0, 0, 0, 50}, 64},
        {{1, 0, 0, 0}, {50, 0, 0, 0, 100}, 0},      {{3, 0, 0, 0}, {50, 0, 0, 0, 100}, 2},
        {{100, 100, 0, 0}, {100, 100, 0, 0, 100}, 127}, {{100, 100, 90, 90}, {100, 100, 100, 100, 0}, 0},
        {{0, 0, 20, 40}, {0, 0, 50, 100, 100}, 50},
    };
    for (const auto& c : cases) {
        // The first four entries set the input levels and the fifth sets the mix. For example 20 x
        // 50% + 40 x 100% = 50 at full mix.
        for (int k = 0; k < 5; ++k) mixer.moveSlider(k, c.sliders[k]);
        EXPECT_EQ(once(mixer, c.in), c.expected);
    }
}

TEST_F(ProcessTypesTest, ANewMixerWritesNothingAndAForeignLevelAbove100ActsAs100ButStaysStored) {
    auto& mixer = wired<Mixer>(TypeId::Mixer, 1);
    mark(mixer, 33);
    // With every level at 0 the result is 0, yet the bus still shows 33, so the new Mixer wrote
    // nothing.
    EXPECT_EQ(once(mixer, {90}), 33);
    // A new Mixer stores its mix slider as 100, checked here in snapshot 7.
    EXPECT_EQ(mixer.rec().slider(MixerInstance::kMix, 7), 100);
    lists.PatchStoreAll();  // the connection
    // These are stored values above 100. On recall the level of 200 and the mix of 255 act as 100,
    // so the input 90 passes through unchanged.
    mixer.rec().slider(0, 0) = 200;
    mixer.rec().slider(MixerInstance::kMix, 0) = 255;
    lists.PatchChangeAll();
    EXPECT_EQ(once(mixer, {90}), 90);
    // Storing again must keep 200 and 255, not the 100 they acted as.
    lists.PatchStoreAll();
    EXPECT_EQ(mixer.rec().slider(0, 0), 200);
    EXPECT_EQ(mixer.rec().slider(MixerInstance::kMix, 0), 255);
}

TEST_F(ProcessTypesTest, XNoteGivesLengthsAndNamesThemOnlyOnAChange) {
    auto& xnote = make<XNote>(TypeId::XNote);
    ticks(1);
    EXPECT_EQ(xnote.output(), 2) << "an unconnected input reads 0, the shortest length";
    EXPECT_EQ(xnote.LengthName, "t 32nd");
    connectVal(xnote, 0, 1);
    EXPECT_EQ(once(xnote, {29}), 109);
    EXPECT_EQ(xnote.LengthName, "   BFN");
    for (int x : {30, 64, 127}) EXPECT_EQ(once(xnote, {x}), 12);
    EXPECT_EQ(xnote.LengthName, "  8th");
    // Input 2 gives code 4, which is then planted over with 50 so the next step can show that no
    // write happens.
    EXPECT_EQ(once(xnote, {2}), 4);
    mark(xnote, 50);
    EXPECT_EQ(once(xnote, {3}), 50) << "2 and 3 give the same code";
    // The name is still the one set for input 2, which is also the name of code 4.
    EXPECT_EQ(xnote.LengthName, "t 16th");
    // Input 4 gives a new code, 6, so both the output and the name change.
    EXPECT_EQ(once(xnote, {4}), 6);
    EXPECT_EQ(xnote.LengthName, "  16th");
}

}  // namespace
}  // namespace veltmark
