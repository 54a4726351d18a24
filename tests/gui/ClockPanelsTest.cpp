/*
 * Checks the panels that the catalog makes for each clock module type on the fixture's shown
 * desktop. Each test creates instances through their type objects and builds panels with makePanel
 * or the fixture's panel helper. It connects inputs to sources by name, runs lists.ClockTick by
 * hand, and calls refresh before reading any widget, because a panel shows the engine's state only
 * after a refresh. When a source button opens the bxc connect window, ModalAnswer handles it while
 * it is modal by reading its title and clicking an item.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <typeinfo>

#include "engine/SystemSources.h"
#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/bxc.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/ValueBox.h"
#include "gui/InputColumnPanel.h"
#include "modules/clocks/ClockCatalog.h"
#include "modules/clocks/frmRhythm.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::textColour;

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);

// Gives the name of the system source that lies value places past Constant0, so constant(126)
// names the source at Constant0 + 126. The tests connect inputs by this name, and the fixture
// turns the name into a sorted position.
std::string constant(int value) { return systemSourceName(Source::Constant0 + value); }

// The clock types whose face is their inputs and output have the generic input panel.
using ClockFace = InputColumnPanel<ClockInstance>;
using FreeFace = InputColumnPanel<FreeInstance>;
using StepperFace = InputColumnPanel<StepperInstance>;
using ArpegFace = InputColumnPanel<ArpegInstance>;

// Adds nothing to the clock fixture, so each test gets a fresh engine, desktop and module types.
struct ClockPanelsTest : test::ClockPanelFixture {};

TEST_F(ClockPanelsTest, EveryClockTypeGetsItsOwnPanelWithAButtonPerInputShowingItsSource) {
    // Lists all eight clock types. For each one, instance 0 is created before its panel is made,
    // because makePanel is asked for index 0.
    const TypeId types[] = {TypeId::Clock, TypeId::Stepper, TypeId::Counter, TypeId::Free,
                            TypeId::Rhythm, TypeId::Arpeg, TypeId::Ball, TypeId::BallCtrl};
    for (TypeId id : types) {
        ModuleTypeProcs& t = *engine.type(id);
        t.Create();
        PanelBase* panel = makePanel(desktop, id, 0);
        panel->refresh();
        // A panel whose type is PanelBase itself means the catalog has no panel of its own for
        // this type. The caption in the message names the failing type.
        EXPECT_NE(typeid(*panel), typeid(PanelBase)) << t.info().caption;
        const std::span<InputLink> links = t.instance(0)->inputLinks();
        const QList<QWidget*> children = panel->findChildren<QWidget*>();
        // Counts the descendants whose exact type is SourceButton, so subclasses are not counted,
        // and expects one per input link.
        const auto buttons = std::count_if(children.begin(), children.end(),
                                           [](QWidget* w) { return typeid(*w) == typeid(SourceButton); });
        ASSERT_EQ(static_cast<std::size_t>(buttons), links.size()) << t.info().caption;
        // Button k must show the name at SortedNames[pos] of link k, so each button follows the
        // position its link currently holds.
        for (std::size_t k = 0; k < links.size(); ++k)
            EXPECT_EQ(panel->inputButton(static_cast<int>(k))->text().toStdString(), lists.SortedNames[links[k].pos])
                << t.info().caption << " input " << k;
    }
}

// Stepper and Counter show Limit second, but every button connects the input it names.
TEST_F(ClockPanelsTest, TheLimitButtonSitsSecondAndConnectsTheLimit) {
    const struct {
        TypeId id;
        const char* caption;
    } cases[] = {{TypeId::Stepper, "Connect: Stepper-1 Limit"}, {TypeId::Counter, "Connect: Countr-1 Limit"}};
    // The static_assert checks that Stepper and Counter share the Limit and Reverse indexes, so
    // one loop can use StepperInstance's constants for both types.
    constexpr int kLimit = StepperInstance::kLimit;
    static_assert(kLimit == CounterInstance::kLimit && int{StepperInstance::kReverse} == CounterInstance::kReverse);
    for (const auto& c : cases) {
        engine.type(c.id)->Create();
        PanelBase* panel = makePanel(desktop, c.id, 0);
        panel->refresh();
        // Compares screen positions, not input indexes: input 0 is above Limit, and Limit is above
        // Reverse.
        EXPECT_LT(panel->inputButton(0)->y(), panel->inputButton(kLimit)->y());
        EXPECT_LT(panel->inputButton(kLimit)->y(), panel->inputButton(StepperInstance::kReverse)->y());

        QString caption;
        // Records the window title and clicks the "~ Stop" item, which stands for a user choosing
        // a source for the Limit input.
        ModalAnswer<bxc> answer([&](bxc& d) {
            caption = d.windowTitle();
            emit d.list()->itemClicked(d.list()->findItems(QStringLiteral("~ Stop"), Qt::MatchExactly).value(0));
        });
        panel->inputButton(kLimit)->click();
        EXPECT_EQ(caption, c.caption);
        // The Limit input itself must now hold Source::Stop. Connecting the input shown second on
        // screen instead would fail this check.
        EXPECT_EQ(engine.type(c.id)->instance(0)->inputLinks()[kLimit].addr, Source::Stop);
        EXPECT_EQ(panel->inputButton(kLimit)->text(), "~ Stop");
    }
}

// The cases run in order on the same instances, and each one overwrites the previous connection of
// input 0. For the Stepper they bracket the change: 109 gives a white "Dur", 110 a yellow "Dur",
// and 127 a yellow "Turbo".
TEST_F(ClockPanelsTest, TheDurationLabelShowsHowTheInputIsTaken) {
    Clock& clocks = type<Clock>(TypeId::Clock);
    Stepper& steppers = type<Stepper>(TypeId::Stepper);
    Arpeg& arpegs = type<Arpeg>(TypeId::Arpeg);
    Rhythm& rhythms = type<Rhythm>(TypeId::Rhythm);
    clocks.Create();
    steppers.Create();
    arpegs.Create();
    rhythms.Create();
    auto& clock = panel<ClockFace>(TypeId::Clock);
    auto& stepper = panel<StepperFace>(TypeId::Stepper);
    auto& arpeg = panel<ArpegFace>(TypeId::Arpeg);
    // Rhythm has its own panel class, and its reading is taken from the hide box rather than from
    // caption(0).
    auto& rhythm = panel<frmRhythm>(TypeId::Rhythm);
    const struct {
        ModuleInstance* instance;
        PanelBase* panel;
        QWidget* label;
        int duration;
        const char* caption;
        QColor colour;
    } cases[] = {
        {clocks.at(0), &clock, clock.caption(0), 126, "Dur", kYellow},
        {clocks.at(0), &clock, clock.caption(0), 24, "Dur", kWhite},
        {steppers.at(0), &stepper, stepper.caption(0), 110, "Dur", kYellow},
        {steppers.at(0), &stepper, stepper.caption(0), 127, "Turbo", kYellow},
        {steppers.at(0), &stepper, stepper.caption(0), 109, "Dur", kWhite},
        {arpegs.at(0), &arpeg, arpeg.caption(0), 127, "Note", kYellow},
        {arpegs.at(0), &arpeg, arpeg.caption(0), 0, "Note", kWhite},
        {rhythms.at(0), &rhythm, rhythm.hideBox(), 126, "Turbo", kYellow},
        {rhythms.at(0), &rhythm, rhythm.hideBox(), 125, "Hold", kYellow},
        {rhythms.at(0), &rhythm, rhythm.hideBox(), 3, "Note", kWhite},
    };
    for (const auto& c : cases) {
        connect(*c.instance, 0, constant(c.duration));
        // The tick makes the instance take in its new input, and the refresh then copies that
        // state onto the label.
        lists.ClockTick();
        c.panel->refresh();
        EXPECT_EQ(c.label->property("text").toString(), c.caption) << c.instance->info().caption << " " << c.duration;
        EXPECT_EQ(textColour(*c.label), c.colour) << c.instance->info().caption << " " << c.duration;
    }
}

TEST_F(ClockPanelsTest, LampsAndBoxesShowTheOutputs) {
    type<Clock>(TypeId::Clock).Create();
    type<Free>(TypeId::Free).Create();
    Stepper& steppers = type<Stepper>(TypeId::Stepper);
    steppers.Create();
    Arpeg& arpegs = type<Arpeg>(TypeId::Arpeg);
    arpegs.Create();
    auto& clock = panel<ClockFace>(TypeId::Clock);
    auto& free = panel<FreeFace>(TypeId::Free);
    auto& stepper = panel<StepperFace>(TypeId::Stepper);
    auto& arpeg = panel<ArpegFace>(TypeId::Arpeg);
    EXPECT_FALSE(clock.lamp()->lit());
    connect(*arpegs.at(0), ArpegInstance::kSteps, constant(3));
    lists.ClockTick();  // arms the Arpeggio: its clock is 0
    // Clock is switched on only after the arming tick, so the following ticks run with the clock
    // input already high.
    connect(*arpegs.at(0), ArpegInstance::kClock, " On (127)");
    for (int k = 0; k < 3; ++k) lists.ClockTick();  // every divider fires on every hand-made tick
    for (PanelBase* p : std::initializer_list<PanelBase*>{&clock, &free, &stepper, &arpeg}) p->refresh();
    EXPECT_TRUE(clock.lamp()->lit());
    EXPECT_EQ(clock.lamp()->colour(), QColor(255, 0, 0));
    EXPECT_TRUE(free.lamp()->lit());
    // After the three ticks, the Stepper's box shows 4 and the Arpeggio's box shows 1.
    EXPECT_EQ(stepper.outBox()->text(), "4");
    EXPECT_EQ(arpeg.outBox()->text(), "1");

    // Holding the Clock turns its lamp off and changes the lamp colour from 255 red to 128 red.
    connect(*type<Clock>(TypeId::Clock).at(0), ClockInstance::kHold, " On (127)");
    lists.ClockTick();
    clock.refresh();
    EXPECT_FALSE(clock.lamp()->lit());
    EXPECT_EQ(clock.lamp()->colour(), QColor(128, 0, 0));
}

// A disabled instance stands still: its panel keeps the lamp and the label colours it had and shows the
// disabled picture.
TEST_F(ClockPanelsTest, ADisabledClockKeepsItsLampAndColours) {
    Clock& clocks = type<Clock>(TypeId::Clock);
    clocks.Create();
    auto& clock = panel<ClockFace>(TypeId::Clock);
    connect(*clocks.at(0), ClockInstance::kDuration, constant(126));
    lists.ClockTick();
    // This MapAct call turns the instance off. The hold and the new duration connected after it
    // must then leave the panel as the first tick set it.
    clocks.MapAct("Clock-1", 2, 0);
    connect(*clocks.at(0), ClockInstance::kHold, " On (127)");
    connect(*clocks.at(0), ClockInstance::kDuration, constant(1));
    lists.ClockTick();
    clock.refresh();
    EXPECT_EQ(clock.statusIcon()->image(), 9);
    EXPECT_TRUE(clock.lamp()->lit());
    // Duration stays yellow from the earlier 126 even though it now reads constant 1. Hold stays
    // white even though it is now On.
    EXPECT_EQ(textColour(*clock.caption(ClockInstance::kDuration)), kYellow);
    EXPECT_EQ(textColour(*clock.caption(ClockInstance::kHold)), kWhite);
}

}  // namespace
}  // namespace veltmark
