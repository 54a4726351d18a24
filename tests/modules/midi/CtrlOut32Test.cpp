/*
 * Tests the 32-slider controller panel at three levels. SliderGeometry turns a mouse position into
 * a slider and a value. CtrlSliderSettings applies the settings dialog's commands to a selection
 * of sliders. A CtrlOut32 instance sends a slider's value when it is dragged, on a pending reset,
 * on a recall and when the dialog is accepted. A slider counts as on when its Color is not 0, and
 * its Mode picks a control change, a 0xA0 key-pressure message or a write into table 127 at its
 * Number.
 */
#include "modules/midi/CtrlOut32.h"
#include "support/MidiModuleFixture.h"

namespace veltmark {
namespace {

using test::Messages;
namespace G = SliderGeometry;

TEST(SliderGeometry, ThePressedRowGivesTheValueAndTheColumnTheSlider) {
    struct Case {
        int x, y;
        int slider, value;
    };
    // Rows follow value = 146 − y held within 0..127: y 82 gives 64, y 100 gives 46, and y 17 and
    // 147 give 127 and 0. The area spans x 3..353 and y 17..147, and each miss below steps just
    // outside it.
    const Case inside[] = {
        {3, 17, 0, 127}, {3, 18, 0, 127}, {12, 145, 0, 1}, {12, 146, 0, 0},
        {13, 147, 1, 0}, {353, 82, 31, 64}, {200, 100, 18, 46},
    };
    for (const Case& c : inside) {
        const std::optional<G::Hit> hit = G::sliderAt(c.x, c.y);
        ASSERT_TRUE(hit) << c.x << ", " << c.y;
        EXPECT_EQ(hit->slider, c.slider) << c.x << ", " << c.y;
        EXPECT_EQ(hit->value, c.value) << c.x << ", " << c.y;
    }
    for (auto [x, y] : {std::pair{2, 100}, {354, 100}, {100, 16}, {100, 148}})
        EXPECT_FALSE(G::sliderAt(x, y)) << x << ", " << y;
    // While dragging, rows and columns outside the area are kept within the sliders' range.
    EXPECT_EQ(G::valueAt(-40), 127);
    EXPECT_EQ(G::valueAt(300), 0);
    EXPECT_EQ(G::sliderOfColumn(-20), 0);
    EXPECT_EQ(G::sliderOfColumn(900), 31);
}

TEST(SliderGeometry, ABarRisesAPixelAndABitPerStep) {
    // Heights equal values up to 63 and run one higher from 64, so 127 gives 128 and 200 is held
    // at 128.
    const std::pair<int, int> heights[] = {{0, 0}, {1, 1}, {63, 63}, {64, 65}, {126, 127}, {127, 128}, {200, 128}};
    for (auto [value, height] : heights) EXPECT_EQ(G::barHeight(value), height) << value;
}

TEST(CtrlSliderSettings, TheDialogCommandsActOnTheSelectedSlidersOnly) {
    CtrlSliderSettings s;
    CtrlSliderSettings::Selection selected;
    selected.set(3).set(4).set(9);

    // Numbers are given in selection order from 126 and wrap after 127: slider 3 gets 126, 4 gets
    // 127 and 9 gets 0.
    s.numberFrom(selected, 126);
    EXPECT_EQ(s.Number[3], 126);
    EXPECT_EQ(s.Number[4], 127);
    EXPECT_EQ(s.Number[9], 0);
    EXPECT_EQ(s.Number[5], 0);

    s.Mode[4] = 2;
    // Mode steps 0 to 1, 1 to 2 and 2 back to 0, for selected sliders only.
    s.stepMode(selected);
    EXPECT_EQ(s.Mode[3], 1);
    EXPECT_EQ(s.Mode[4], 0);  // table 127 steps back to controller
    EXPECT_EQ(s.Mode[5], 0);

    s.setChannel(selected, 1, 15);
    EXPECT_EQ(s.Port[9], 1);
    EXPECT_EQ(s.Channel[9], 15);
    EXPECT_EQ(s.Channel[0], 0);

    s.setColor(selected, 3);
    s.setDoc(selected, "Cutoff");
    EXPECT_EQ(s.Color[4], 3);
    EXPECT_EQ(s.Doc[4], "Cutoff");
    EXPECT_EQ(s.Doc[5], "");
    // lastOn is the highest slider whose Color is not 0, so once the selection's colors are
    // cleared this object has none on.
    EXPECT_EQ(s.lastOn(), 9);
    s.setColor(selected, 0);
    EXPECT_EQ(s.lastOn(), std::nullopt);
}

struct CtrlOut32Test : test::MidiModuleFixture {
    CtrlOut32& types = type<CtrlOut32>(TypeId::CtrlOut32);
    CtrlOut32Instance& sliders = create<CtrlOut32>(TypeId::CtrlOut32);
    CtrlSliderSettings& settings() { return types.Recs[sliders.mID].Sliders; }

    // Every slider off but those given.
    void onlyOn(std::initializer_list<int> on) {
        // Color 0 marks a slider off, and any other value marks it on.
        settings().Color.fill(0);
        for (int i : on) settings().Color[i] = 1;
    }
};

TEST_F(CtrlOut32Test, ANewPanelHas32SlidersOnAtZeroAndSendsNothing) {
    // Every slider of a new record starts on, and the first tick sends nothing.
    for (std::uint8_t c : settings().Color) EXPECT_EQ(c, 1);
    EXPECT_EQ(tickSent(), Messages{});
    EXPECT_EQ(sliders.LastShown, 0);
}

TEST_F(CtrlOut32Test, EachModeSendsItsMessageOrWritesTable127) {
    onlyOn({0, 5});
    CtrlSliderSettings& s = settings();
    s.Channel[0] = 2;
    s.Port[0] = 1;
    s.Number[0] = 7;
    sliders.press(0, 100);
    EXPECT_EQ(sent(1), Messages{});  // a press alone sends nothing
    sliders.dragCurrent(100);
    // Slider 0, on port 1 and channel 2, sends its control change as 0xB2, collected under 1; the
    // press before it only set the value.
    EXPECT_EQ(sent(1), (Messages{{0xB2, 7, 100}}));
    sliders.dragCurrent(100);  // every move sends, also at the same value
    EXPECT_EQ(sent(1), (Messages{{0xB2, 7, 100}}));

    s.Mode[0] = 1;
    sliders.dragCurrent(90);
    // Mode 1 sends key pressure 0xA2 with Number 7 as the key.
    EXPECT_EQ(sent(1), (Messages{{0xA2, 7, 90}}));

    s.Mode[5] = 2;
    s.Number[5] = 10;
    sliders.press(5, 64);
    sliders.dragCurrent(64);
    // Mode 2 puts the value into table 127 at entry 10 and sends on neither port.
    EXPECT_EQ(engine.tables.Tables.value(127, 10), 64);
    EXPECT_EQ(sent(0), Messages{});
    EXPECT_EQ(sent(1), Messages{});
}

TEST_F(CtrlOut32Test, AnOffSliderFollowsTheMouseButSendsNothing) {
    onlyOn({});
    sliders.press(3, 50);
    sliders.dragCurrent(51);
    // The value follows the drag to 51 even though slider 3 is off.
    EXPECT_EQ(sliders.Values[3], 51);
    EXPECT_EQ(sent(), Messages{});
}

TEST_F(CtrlOut32Test, AResetSendsEveryOnSliderOnEveryTickUnlessTheInstanceIsOff) {
    onlyOn({1, 2});
    // With the numbers cleared, slider 1 sends controller 0 and slider 2 controller 2.
    settings().Number = {};
    settings().Number[2] = 2;
    sliders.press(1, 11);
    sliders.press(2, 22);
    engine.timers.ResetPending = true;
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 0, 11}, {0xB0, 2, 22}}));
    // A pending reset resends on every tick, not just once.
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 0, 11}, {0xB0, 2, 22}}));
    types.SetEnabled(sliders.mID, false);
    EXPECT_EQ(tickSent(), Messages{});
    engine.timers.ResetPending = false;
    // Mouse edits still send while it is off.
    sliders.dragCurrent(30);
    // dragCurrent acts on slider 2, the last one pressed, and sends at once though the instance is
    // off.
    EXPECT_EQ(sent(), (Messages{{0xB0, 2, 30}}));
}

TEST_F(CtrlOut32Test, SnapshotsKeepTheValuesAndARecallSendsThemAll) {
    onlyOn({0, 31});
    settings().Number[31] = 31;
    sliders.press(0, 40);
    sliders.press(31, 127);
    sliders.PatchStore();
    // PatchStore copies the live values into the record.
    EXPECT_EQ(types.Recs[sliders.mID].Values[0], 40);
    EXPECT_EQ(types.Recs[sliders.mID].Values[31], 127);
    sliders.press(0, 1);
    lists.PatchChangeAll();
    EXPECT_EQ(sliders.Values[0], 40);
    // The recall restores 40 over the later 1 and sends only the two on sliders.
    EXPECT_EQ(sent(), (Messages{{0xB0, 0, 40}, {0xB0, 31, 127}}));

    engine.timers.CurrentSnapshot = 1;
    lists.PatchChangeAll();
    // Snapshot 1 was not stored in this test, so slider 31 recalls 0.
    EXPECT_EQ(sliders.Values[31], 0);
}

TEST_F(CtrlOut32Test, AStoredValueAbove127FromADamagedFileIsRecalledAndSentAs127) {
    onlyOn({0});
    types.Recs[sliders.mID].Values[0] = 200;
    lists.PatchChangeAll();
    // The stored 200 is held at 127 both on recall and on send, and Form_Load holds the record's
    // 200 at 127 too.
    EXPECT_EQ(sliders.Values[0], 127);
    EXPECT_EQ(sent(), (Messages{{0xB0, 0, 127}}));
    sliders.Values[0] = 0;
    sliders.Form_Load();
    EXPECT_EQ(sliders.Values[0], 127);
}

TEST_F(CtrlOut32Test, TheDialogsOkTakesTheSettingsSendsAllAndSetsTheWidth) {
    struct Case {
        std::vector<int> on;
        int lastShown;
    };
    // Only slider 0 on, or none, leaves the width; otherwise at least three sliders show.
    const Case cases[] = {{{0}, 0}, {{0, 1}, 2}, {{0, 1, 7}, 7}, {{}, 7}, {{31}, 31}};
    // The cases share one instance, so each starts from the width the one before left; the empty
    // case therefore keeps 7.
    for (const Case& c : cases) {
        CtrlSliderSettings next = settings();
        next.Color.fill(0);
        for (int i : c.on) next.Color[i] = 2;
        // Clearing the flag first shows that applySettings itself marks the patch changed.
        engine.utilities.SetModified(false);
        sliders.applySettings(next);
        EXPECT_EQ(sliders.LastShown, c.lastShown);
        EXPECT_EQ(types.Recs[sliders.mID].lastShown(), c.lastShown);
        // applySettings sends every on slider, so there is one message per slider turned on.
        EXPECT_EQ(sent().size(), c.on.size());
        EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    }
    // The last settings applied, with only slider 31 on in color 2, stay in the record.
    EXPECT_EQ(settings().Color[31], 2);
}

}  // namespace
}  // namespace veltmark
