/*
 * Checks the single-value types Value, Number, T127, Bar, VBar, Notes, Button and Strobe, plus a
 * test-only type that only the module map names. Each test builds instances with the fixture and
 * drives them through their setters, applyLabel, tick, store and recall. It then reads the bus
 * output, the shown position and the record fields. Label settings change limits and colours at
 * once, while snapshots hold the values, so both paths are checked. findSorted confirms that the
 * source list holds index-based names whatever a record's Name field stores.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/values/ValuesFixture.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

struct ValueTypesTest : test::ValuesFixture {
    // Builds a ValueLabel with tip text "label", the given limit, an empty face and colour 0.
    values::ValueLabel limited(int limit) { return {"label", static_cast<std::int16_t>(limit), {}, 0}; }
};

TEST_F(ValueTypesTest, TheKnobScalesItsPositionsToTheLimit) {
    auto& value = make<Value>(TypeId::Value);
    value.applyLabel(limited(100));
    const struct {
        int position, output;
    } turns[] = {{127, 100}, {0, 0}, {64, 50}, {1, 1}};  // the knob's end, start and middle (Shift, Ctrl, Alt)
    for (const auto& t : turns) {
        value.SetKnob(t.position);
        EXPECT_EQ(value.output(), t.output) << t.position;
    }

    value.rec().Values[0] = 120;
    // The stored 120 exceeds limit 100, so the output clamps to 100 and the knob goes to its end.
    recall(0);
    EXPECT_EQ(value.output(), 100) << "a stored value above the limit recalls as the limit";
    EXPECT_EQ(value.Position, 127);
    value.rec().Values[0] = 50;
    recall(0);
    EXPECT_EQ(value.output(), 50);
    // Knob 30 gives 30 * 100 / 127 = 23.6 → 24, and the store saves that output, not the position.
    value.SetKnob(30);
    store(0);
    EXPECT_EQ(value.rec().Values[0], 24);
}

TEST_F(ValueTypesTest, ALowerLimitTakesTheKnobToItsEndOnlyWhenTheOutputLiesAbove) {
    auto& value = make<Value>(TypeId::Value);
    // At the default limit knob 90 outputs 90; the lower limit 50 then clamps it and moves the
    // knob to 127.
    value.SetKnob(90);
    value.applyLabel(limited(50));
    EXPECT_EQ(value.output(), 50);
    EXPECT_EQ(value.Position, 127);

    // Output 40 already lies under the new limit 50, so neither the output nor the knob position
    // is rescaled.
    value.applyLabel(limited(127));
    value.SetKnob(40);
    value.applyLabel(limited(50));
    EXPECT_EQ(value.output(), 40);
    EXPECT_EQ(value.Position, 40);
    // The record's Name field holds the label settings followed by the tip text.
    EXPECT_EQ(value.rec().Name, "`00000032label");
    EXPECT_GE(lists.findSorted("Val-1"), 0) << "the label settings leave the source name alone";
}

TEST_F(ValueTypesTest, NumberStepsWithinItsLimitAndShowsItsNumberAndValue) {
    // Eleven earlier Numbers make this one the twelfth, and its caption right-aligns the value in
    // three places after "12: ".
    for (int i = 0; i < 11; ++i) make<Number>(TypeId::Number);
    auto& number = make<Number>(TypeId::Number);
    number.setValue(7);
    EXPECT_EQ(number.caption(), "12:   7");
    EXPECT_EQ(number.output(), 7);
    number.setValue(127);
    EXPECT_EQ(number.caption(), "12: 127");

    // A limit below the value clamps NumValue and the output to 20.
    number.applyLabel(limited(20));
    EXPECT_EQ(number.NumValue, 20);
    EXPECT_EQ(number.output(), 20);
    number.applyLabel(limited(90));
    EXPECT_EQ(number.NumValue, 20) << "raising the limit changes nothing else";
    number.rec().Values[0] = 120;
    // Recalling 120 under limit 90 clamps it to 90.
    recall(0);
    EXPECT_EQ(number.output(), 90);
}

TEST_F(ValueTypesTest, Table127SendsItsStepOfTable127WhenThatValueChanges) {
    auto& t = make<T127>(TypeId::T127);
    EXPECT_EQ(t.rec().Name, "T-1");
    EXPECT_EQ(t.rec().Steps[5], 7);
    TableSet& tables = engine.tables.Tables;
    // The instance reads entry Step of table 127 and, on a tick, writes it to the bus only when
    // that entry changed.
    t.Step = 12;
    tables.value(127, 12) = 77;
    tick();
    EXPECT_EQ(t.output(), 77);

    lists.ValueBus[t.busAddress()] = 5;  // put there by anything else
    tables.value(127, 13) = 90;
    // Neighbouring entries (step 13 of table 127 and step 12 of table 126) change without a send,
    // so the foreign 5 stays.
    tables.value(126, 12) = 90;
    tick();
    EXPECT_EQ(t.output(), 5) << "only entry 16256 + step counts, and only when it changed";
    tables.value(127, 12) = 78;
    tick();
    EXPECT_EQ(t.output(), 78);

    t.rec().Steps[0] = 200;  // a damaged file
    // Recall masks a stored step to seven bits: 200 & 127 = 72.
    recall(0);
    EXPECT_EQ(t.Step, 200 & 127);
    tables.value(127, 200 & 127) = 33;
    tick();
    EXPECT_EQ(t.output(), 33);

    type<T127>(TypeId::T127).SetEnabled(0, false);
    tables.value(127, 200 & 127) = 34;
    tick();
    EXPECT_EQ(t.output(), 33) << "off, the output stays";
}

TEST_F(ValueTypesTest, BarsAreNamedAndAddressedByIndexWhatEverTheirNameFieldHolds) {
    // Each Bar gets limit 10 + i through applyLabel, which writes the settings into its Name
    // field, and a VBar is made alongside.
    for (int i = 0; i < 3; ++i) {
        auto& bar = make<Bar>(TypeId::Bar);
        values::ValueLabel label = bar.label();
        label.Limit = static_cast<std::int16_t>(10 + i);
        bar.applyLabel(label);
        make<VBar>(TypeId::VBar);
    }
    auto& bars = type<Bar>(TypeId::Bar);
    auto& vbars = type<VBar>(TypeId::VBar);
    EXPECT_EQ(bars.at(2)->busAddress(), 5634);
    EXPECT_EQ(vbars.at(2)->busAddress(), 14082);
    for (const char* name : {"Bar-1", "Bar-3", "VBar-3"}) EXPECT_GE(lists.findSorted(name), 0) << name;
    // The source list maps the name Bar-3 to the third Bar's bus address.
    EXPECT_EQ(lists.SortedCodes[lists.findSorted("Bar-3")], 5634);
    // The third Bar's Name field carries its settings and default tip, yet the Bar is still listed
    // as Bar-3.
    EXPECT_EQ(bars.Recs[2].Name, "`0000000C8000000DRight click to change label & limit, or to delete");

    std::vector<std::string> names;
    std::vector<std::int16_t> pages;
    // MapList returns the count and fills in the names in slot order.
    EXPECT_EQ(bars.MapList(names, pages), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"Bar-1", "Bar-2", "Bar-3"}));
    // Action 2 clears the On flag; action 1 below deletes the instance and drops its name from the
    // source list.
    bars.MapAct("Bar-2", 2, 0);
    EXPECT_EQ(bars.Recs[1].On, 0);
    bars.MapAct("Bar-2", 1, 0);
    EXPECT_FALSE(bars.Recs[1].live());
    EXPECT_LT(lists.findSorted("Bar-2"), 0);
    // Create takes the lowest free slot, slot 1, so the new Bar is named Bar-2 again.
    make<Bar>(TypeId::Bar);
    EXPECT_GE(lists.findSorted("Bar-2"), 0) << "the freed slot gives its name to the next Bar";
}

TEST_F(ValueTypesTest, ABarRecallsItsStoredValueToTheBusEvenAboveItsLimit) {
    auto& bar = make<Bar>(TypeId::Bar);
    // Position 100 is clamped to the new limit 50, and the output follows.
    bar.setPosition(100);
    bar.applyLabel(limited(50));
    EXPECT_EQ(bar.Position, 50);
    EXPECT_EQ(bar.output(), 50);
    // Raising the limit leaves the clamped position at 50.
    bar.applyLabel(limited(127));
    EXPECT_EQ(bar.Position, 50);

    bar.applyLabel(limited(60));
    bar.rec().Values[0] = 100;
    // Recall sends the stored 100 to the bus unclamped, while the shown position clamps to limit
    // 60.
    recall(0);
    EXPECT_EQ(bar.output(), 100);
    EXPECT_EQ(bar.Position, 60);
    bar.rec().Values[0] = 200;  // a damaged file: the bus still holds values 0..127
    // The stored 200 is clamped to 127, not masked; masking would give 72.
    recall(0);
    EXPECT_EQ(bar.output(), 127);

    type<Bar>(TypeId::Bar).SetEnabled(0, false);
    bar.setPosition(30);
    EXPECT_EQ(bar.output(), 30) << "off, it still writes its position";
}

TEST_F(ValueTypesTest, NoteSendsTheCodeOfItsMenuRow) {
    auto& note = make<Notes>(TypeId::Notes);
    EXPECT_EQ(note.output(), 12) << "a new Note plays an eighth at once";
    EXPECT_EQ(note.rec().Choices[100], 7);
    EXPECT_EQ(note.rec().Name, "Note-1");
    const struct {
        int row;
        const char* text;
        int code;
    } rows[] = {{0, "t 32nd", 2}, {2, "d 32nd", 4}, {3, "t 16th", 4}, {16, "  Whl", 96}, {17, "d Whole", 98},
                {18, "t Dbl", 97}, {28, "  2Bar", 108}, {29, "   BFN", 109}, {30, " Turbo", 126}, {45, "  8th", 12}};
    for (const auto& r : rows) {
        note.choose(r.row);
        EXPECT_EQ(note.output(), r.code) << r.text;
        EXPECT_EQ(kDurationMenu[note.Choice].name, r.text);
    }

    note.choose(3);
    store(0);
    // Clearing the bus shows whether the recall of row 3, already chosen, writes its code again.
    lists.ValueBus[note.busAddress()] = 0;
    recall(0);
    EXPECT_EQ(note.output(), 4) << "a recall writes even the row already shown";
}

TEST_F(ValueTypesTest, ButtonLatchesAndRecallsItsStateAndValues) {
    auto& button = make<Button>(TypeId::Button);
    EXPECT_FALSE(button.BtnState);
    EXPECT_EQ(button.rec().OnValue[64], 127);
    // Each click toggles BtnState and writes the on value 127 or the off value 0.
    button.click();
    EXPECT_EQ(button.output(), 127);
    button.click();
    EXPECT_EQ(button.output(), 0);

    button.click();
    // Snapshot 0 holds the on state.
    store(0);
    button.click();
    EXPECT_EQ(button.output(), 0);
    recall(0);
    EXPECT_TRUE(button.BtnState);
    EXPECT_EQ(button.output(), 127);

    ButtonLabel label = button.Label;
    label.OnValue = 100;
    label.OffValue = 20;
    label.OnBackColor = 0x00FF00;
    button.applyLabel(label);
    EXPECT_EQ(button.output(), 100) << "new values take effect at once";
    // The Name field is rebuilt from the label's colours in hexadecimal, followed by kDefaultTip.
    EXPECT_EQ(button.rec().Name, std::string("`") + "00000000" + "0000FF00" + "00FFFFFF" + "00000080" +
                                     ButtonInstance::kDefaultTip);
    recall(0);
    EXPECT_EQ(button.output(), 127) << "values live in the snapshot, colours do not";
    EXPECT_EQ(button.Label.OnBackColor, 0x00FF00);
}

TEST_F(ValueTypesTest, StrobeSendsItsFaceValueForOneTick) {
    auto& strobe = make<Strobe>(TypeId::Strobe);
    const struct {
        const char* face;
        int value;
    } faces[] = {{"", 127}, {"0", 127}, {"200", 127}, {"64", 64}, {"12.5", 12}, {"13.5", 14}, {"x", 127}, {" 9 ", 9}};
    for (const auto& f : faces) {
        strobe.Face = f.face;
        // A click arms a pulse; the next tick sends the face value, and the tick after that
        // returns the output to 0.
        strobe.click();
        tick();
        EXPECT_EQ(strobe.output(), f.value) << f.face;
        tick();
        EXPECT_EQ(strobe.output(), 0) << f.face;
    }

    strobe.Face = "50";
    strobe.click();
    // Two clicks before one tick still give a single one-tick pulse.
    strobe.click();
    tick();
    tick();
    EXPECT_EQ(strobe.output(), 0) << "two clicks in one tick make one pulse";
    strobe.click();
    tick();
    // Clicking during the pulse keeps it up for one more tick.
    strobe.click();
    tick();
    EXPECT_EQ(strobe.output(), 50) << "a click on the tick that sends lengthens the pulse";
    tick();
    EXPECT_EQ(strobe.output(), 0);

    type<Strobe>(TypeId::Strobe).SetEnabled(0, false);
    strobe.click();
    tick();
    EXPECT_EQ(strobe.output(), 50) << "off, it still pulses";
}

// The naming of a type without a source: only the module map knows it, by a prefix of its own.
struct PadRecord : ModuleRecordHead {
    // Only the shared record head is visited, so this record has no fields of its own to read or
    // write.
    template <class IO>
    void visit(IO& io) {
        visitHead(io);
    }
};
class PadInstance final : public Instance<PadRecord> {
public:
    using Instance::Instance;
    // With MapOnly naming the instance has no source name; MapList and MapAct know it as
    // kMapPrefix plus a 1-based index.
    static constexpr Naming kNaming = Naming::MapOnly;
    static constexpr const char* kMapPrefix = "MousePad-";
    // Empty overrides: the test needs only creation and the map.
    void UpdateModule() override {}
    void PatchChange() override {}
    void PatchStore() override {}
};

TEST_F(ValueTypesTest, AnInstanceOnlyTheMapNamesIsListedByItsMapPrefix) {
    // install registers this type in the engine under the Mousexy id.
    auto& pads = test::install<ModuleType<PadInstance>>(engine, TypeId::Mousexy);
    pads.Create();
    pads.Create();
    std::vector<std::string> names;
    std::vector<std::int16_t> pages;
    EXPECT_EQ(pads.MapList(names, pages), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"MousePad-1", "MousePad-2"}));
    // Action 2 clears On here too, as it does for Bar.
    pads.MapAct("MousePad-2", 2, 0);
    EXPECT_EQ(pads.Recs[1].On, 0);
}

}  // namespace
}  // namespace veltmark
