/*
 * Tests the step and gate-pattern sequencer panels against a real Desktop and engine whose clock
 * moves only when a test moves it. The fixture installs a LevelType over the Value type and
 * creates two drivers, Val-1 and Val-2. `tick` sets the drivers' levels and runs one ClockTick
 * while holding the engine mutex. `create` makes an instance under that lock, releases it, and
 * then processes events so the desktop can build the panel. Modal dialogs are answered by
 * ModalAnswer callbacks. Engine data is read or written under `engine.mutex`, while widget clicks
 * and key presses are sent without it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "gui/Desktop.h"
#include "gui/EngineBridge.h"
#include "gui/fill/FillDialog.h"
#include "gui/GuiTest.h"
#include "gui/bxc.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/Led.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/StepToggle.h"
#include "gui/widgets/UpDown.h"
#include "gui/widgets/ValueBox.h"
#include "modules/Catalog.h"
#include "modules/patterns/frmGatex.h"
#include "modules/steps/frmStep.h"
#include "support/ManualEngine.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::sendMouse;

// The window side as the program has it: every built type, a desktop that makes the panels when the
// engine says an instance came, and a clock that runs only when the test moves it. Val-1 and Val-2 are
// sources whose values a test sets.
struct SequencerPanelsTest : ::testing::Test, test::ManualEngine {
    // Replacing the Value type with a LevelType lets each test set a source's value directly. The
    // two instances created in the constructor are Val-1 and Val-2.
    test::LevelType& driver = test::installOverBuilt<test::LevelType>(engine, TypeId::Value);
    ModLists& lists = engine.modLists;
    Desktop desktop{engine};
    EngineBridge bridge{desktop};

    // The observer connects engine notifications to the desktop, which makes a panel for each new
    // instance. The desktop is shown so that panels get real geometry for the mouse events.
    SequencerPanelsTest() {
        engine.setObserver(&bridge);
        engine.timers.SnapshotCount = 1;
        desktop.resize(900, 400);
        desktop.show();
        driver.Create();
        driver.Create();
    }
    // The observer is cleared here because the bridge member is destroyed before the ManualEngine
    // base. Without this, the engine would keep a pointer to a destroyed bridge.
    ~SequencerPanelsTest() override { engine.setObserver(nullptr); }

    // Creates the type's first instance as the Modules menu does and returns the panel the desktop made.
    template <class Panel>
    Panel* create(TypeId id) {
        {
            // The lock covers only Create. It is released before events run, so the desktop's
            // handling of the new instance does not happen while the mutex is held.
            std::lock_guard lock(engine.mutex);
            engine.type(id)->Create();
        }
        QApplication::processEvents();
        // The cast yields null if no panel exists or the panel has another class; expectPanel
        // asserts on that. Refresh makes the new panel show the instance's current state.
        auto* panel = dynamic_cast<Panel*>(desktop.panel(id, 0));
        if (panel) panel->refresh();
        return panel;
    }
    template <class Inst>
    Inst& instance(TypeId id, int index = 0) {
        // A dynamic_cast to a reference throws std::bad_cast if the instance has another type.
        return dynamic_cast<Inst&>(*engine.type(id)->instance(index));
    }
    // One tick of the patch at the drivers' values, as the clock runs it.
    void tick(std::uint8_t first, std::uint8_t second = 0) {
        std::lock_guard lock(engine.mutex);
        driver.at(0)->level = first;
        driver.at(1)->level = second;
        lists.ClockTick();
    }
    // Returns the source's position in the sorted list, narrowed to the int16 that `connectInput`
    // takes.
    std::int16_t pos(std::string_view name) { return static_cast<std::int16_t>(lists.findSorted(name)); }
    // What the connect window does when the user picks `source` for an input button.
    void connectThroughWindow(SourceButton* button, const char* source) {
        ModalAnswer<bxc> answer([source](bxc& d) {
            // Finds the list item by its exact text and emits `itemClicked` as a user's click
            // would. If no item matches, `value(0)` yields a null item.
            emit d.list()->itemClicked(d.list()->findItems(QString::fromLatin1(source), Qt::MatchExactly).value(0));
        });
        button->click();
        // A failed ASSERT here returns only from this helper, not from the calling test.
        ASSERT_TRUE(answer.answered);
    }
    void press(QWidget* w, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The point (3, 3) lies inside the widget. The same modifiers go with both the press and
        // the release, so key-dependent handlers see them.
        sendMouse(w, QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, modifiers);
        sendMouse(w, QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton, Qt::NoButton, modifiers);
    }
};

// The catalog gives each member its own panel class, as wide as its layout says, with every control in it.
template <class Panel>
void expectPanel(SequencerPanelsTest& t, TypeId id, int clientWidth) {
    Panel* panel = t.create<Panel>(id);
    ASSERT_NE(panel, nullptr) << typeInfo(id).name;
    // The panel's width is its client width plus a frame on each side. Each direct child must
    // start at x 0 or more and end no further right than the client width.
    EXPECT_EQ(panel->width(), clientWidth + 2 * panel->frameWidth()) << typeInfo(id).name;
    for (const QWidget* child : panel->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_GE(child->x(), 0) << typeInfo(id).name;
        EXPECT_LE(child->geometry().right(), clientWidth) << typeInfo(id).name;
    }
}

TEST_F(SequencerPanelsTest, EverySequencerTypeGetsItsOwnPanelAsWideAsItsStages) {
    // Step2 to Step24 grow by 23 pixels a stage (140 + 22 × 23 = 646), and Step32 is 733. The
    // Gatex panels grow by 17 pixels a stage (259, 395, 667).
    expectPanel<frmStep<2>>(*this, TypeId::Step2, 140);
    expectPanel<frmStep<4>>(*this, TypeId::Step4, 186);
    expectPanel<frmStep<8>>(*this, TypeId::Step8, 278);
    expectPanel<frmStep<12>>(*this, TypeId::Step12, 370);
    expectPanel<frmStep<16>>(*this, TypeId::Step16, 462);
    expectPanel<frmStep<24>>(*this, TypeId::Step24, 646);
    expectPanel<frmStep<32>>(*this, TypeId::Step32, 733);
    expectPanel<frmGatex<8>>(*this, TypeId::Gatex08, 259);
    expectPanel<frmGatex<16>>(*this, TypeId::Gatex16, 395);
    expectPanel<frmGatex<32>>(*this, TypeId::Gatex32, 667);
}

TEST_F(SequencerPanelsTest, TypingIntoAStageBoxTakesTheValueAndPressingInItMakesTheStageCurrent) {
    auto* panel = create<frmStep<16>>(TypeId::Step16);
    auto& step = instance<StepInstance<16>>(TypeId::Step16);
    QTest::keyClicks(panel->valueBox(3), "300");
    // A typed 300 is clamped to 127 in both the box and the stage value. Stage 0 still plays, so
    // the output stays 0.
    EXPECT_EQ(panel->valueBox(3)->text(), "127");
    EXPECT_EQ(step.StageValues[3], 127);
    EXPECT_EQ(panel->outputBox()->text(), "0");  // stage 0 plays
    panel->valueBox(0)->clear();
    QTest::keyClicks(panel->valueBox(0), "abc");
    // Text that is not a number leaves the box at 0.
    EXPECT_EQ(panel->valueBox(0)->text(), "0");

    // A press inside a stage box makes that stage the current one. The lamps, the output, the
    // up-down and the instance's output all then follow stage 3.
    press(panel->valueBox(3));
    EXPECT_EQ(step.CurStage, 3);
    EXPECT_EQ(panel->stageLamps()->lit(), 3);
    EXPECT_EQ(panel->outputBox()->text(), "127");
    EXPECT_EQ(panel->upDown()->value(), 127);
    EXPECT_EQ(step.output(), 127);
}

TEST_F(SequencerPanelsTest, TheUpDownStepsTheCurrentStagesValueOnlyAndStopsAtTheEnds) {
    auto* panel = create<frmStep<4>>(TypeId::Step4);
    auto& step = instance<StepInstance<4>>(TypeId::Step4);
    UpDown* upDown = panel->upDown();
    auto click = [&](bool upper, int times) {
        // Aims two pixels inside the top edge for the upper arrow, or two pixels inside the bottom
        // edge for the lower arrow.
        const QPointF at(5, upper ? 2 : upDown->height() - 2);
        for (int i = 0; i < times; ++i) {
            sendMouse(upDown, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            sendMouse(upDown, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        }
    };
    QTest::keyClicks(panel->valueBox(1), "10");
    press(panel->valueBox(1));
    click(true, 3);
    click(false, 1);
    // Three steps up and one down move stage 1 from 10 to 12. The other stages stay 0.
    EXPECT_EQ(step.StageValues, (std::array<std::uint8_t, 4>{0, 12, 0, 0}));
    EXPECT_EQ(panel->valueBox(1)->text(), "12");
    EXPECT_EQ(panel->outputBox()->text(), "12");

    // Thirteen steps down from 12 stop at 0 instead of wrapping.
    click(false, 13);
    EXPECT_EQ(step.StageValues[1], 0);
    QTest::keyClicks(panel->valueBox(2), "126");
    press(panel->valueBox(2));
    // Two steps up from 126 stop at 127.
    click(true, 2);
    EXPECT_EQ(step.StageValues[2], 127);
    EXPECT_EQ(panel->outputBox()->text(), "127");
}

TEST_F(SequencerPanelsTest, TheStepPanelShowsTheStageTheInputPicksAndTheValuesASnapshotRecalls) {
    auto* panel = create<frmStep<8>>(TypeId::Step8);
    auto& step = instance<StepInstance<8>>(TypeId::Step8);
    QTest::keyClicks(panel->valueBox(5), "55");
    {
        std::lock_guard lock(engine.mutex);
        step.connectInput(0, pos("Val-1"));
        // The stage value of 55 and the connection are stored in the snapshot before the tick.
        lists.PatchStoreAll();
    }
    // A driver level of 13 wraps to stage 5 of 8, just as 25 wraps to stage 9 of 16 in the Gatex
    // test below.
    tick(13);
    panel->refresh();
    EXPECT_EQ(panel->stageLamps()->lit(), 5);
    EXPECT_EQ(panel->outputBox()->text(), "55");
    EXPECT_EQ(panel->inputButton(0)->text(), "Val-1");

    QTest::keyClicks(panel->valueBox(2), "9");
    {
        std::lock_guard lock(engine.mutex);
        // Recalling the snapshot replaces the 9 typed after the store with the stored 0. The
        // playing stage stays the same.
        lists.PatchChangeAll();
    }
    panel->refresh();
    EXPECT_EQ(panel->valueBox(2)->text(), "0");  // the stored value comes back
    EXPECT_EQ(panel->stageLamps()->lit(), 5);
}

TEST_F(SequencerPanelsTest, TheFillButtonOpensTheFillEditorOnItsInstance) {
    auto* panel = create<frmStep<12>>(TypeId::Step12);
    QString caption;
    test::ModalAnswer<FillDialog> answer([&](FillDialog& dialog) {
        caption = dialog.windowTitle();
        // Rejecting closes the dialog without applying anything. The caption names the instance,
        // Step12-1.
        dialog.reject();
    });
    panel->fillButton()->click();
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(caption, "Fill: Step12-1");
}

TEST_F(SequencerPanelsTest, TickingAStepBoxSetsTheStepOfThePatternOnShowAndTheGateFollows) {
    auto* panel = create<frmGatex<16>>(TypeId::Gatex16);
    auto& gatex = instance<GatexInstance<16>>(TypeId::Gatex16);
    {
        std::lock_guard lock(engine.mutex);
        // Input 0 picks the stage and input 1 picks the pattern number.
        gatex.connectInput(0, pos("Val-1"));
        gatex.connectInput(1, pos("Val-2"));
    }
    tick(2, 70);
    panel->refresh();
    EXPECT_EQ(panel->patternNumber()->text(), "70");
    EXPECT_EQ(panel->stageLamps()->lit(), 2);

    panel->stepBox(2)->click();
    panel->stepBox(9)->click();
    const auto& patterns = dynamic_cast<Gatex<16>&>(*engine.type(TypeId::Gatex16)).Recs[0].Patterns;
    // Clicking step boxes 2 and 9 sets those bits in pattern 70, the one on show. Stage 2 plays
    // and its step is on, so the gate opens and the output is 127.
    EXPECT_EQ(patterns[70], (1 << 2) | (1 << 9));
    EXPECT_TRUE(panel->gateLamp()->lit());
    EXPECT_EQ(gatex.output(), 127);
    // Clearing step 2 closes the gate at once, without waiting for a tick.
    panel->stepBox(2)->click();
    EXPECT_FALSE(panel->gateLamp()->lit());
    EXPECT_EQ(gatex.output(), 0);

    tick(25, 71);  // stage 9 of an empty pattern
    panel->refresh();
    EXPECT_EQ(panel->patternNumber()->text(), "71");
    EXPECT_FALSE(panel->stepBox(9)->isChecked());
    EXPECT_EQ(panel->stageLamps()->lit(), 9);
    // Going back to pattern 70 reloads the boxes from that pattern: step 9 on, step 2 off.
    tick(25, 70);
    panel->refresh();
    EXPECT_TRUE(panel->stepBox(9)->isChecked());
    EXPECT_FALSE(panel->stepBox(2)->isChecked());
    EXPECT_TRUE(panel->gateLamp()->lit());
}

TEST_F(SequencerPanelsTest, TheCopyButtonCopiesPastesOrFetchesByTheKeysHeld) {
    auto* from = create<frmGatex<32>>(TypeId::Gatex32);
    auto* to = create<frmGatex<8>>(TypeId::Gatex08);
    auto& source = dynamic_cast<Gatex<32>&>(*engine.type(TypeId::Gatex32)).Recs[0].Patterns;
    auto& target = dynamic_cast<Gatex<8>&>(*engine.type(TypeId::Gatex08)).Recs[0].Patterns;
    from->stepBox(31)->click();
    from->stepBox(4)->click();
    // A plain press copies pattern 0 of the source (bits 31 and 4).
    press(from->copyButton());
    press(to->copyButton(), Qt::AltModifier);
    press(to->copyButton(), Qt::ShiftModifier | Qt::ControlModifier);
    // The Alt and Shift+Ctrl presses leave the target's pattern 0 empty.
    EXPECT_EQ(target[0], 0);
    press(to->copyButton(), Qt::ShiftModifier);
    EXPECT_EQ(target[0], static_cast<std::int32_t>(0x80000010u));  // whole words, bits beyond 8 stages too
    EXPECT_TRUE(to->stepBox(4)->isChecked());

    target[127] = 0b11;
    press(to->copyButton(), Qt::ControlModifier);  // pattern 0 takes pattern 127
    EXPECT_EQ(target[0], 0b11);
    EXPECT_TRUE(to->stepBox(1)->isChecked());
    EXPECT_FALSE(to->stepBox(4)->isChecked());
    EXPECT_EQ(source[0], static_cast<std::int32_t>(0x80000010u));
}

// What the running program shows with a patch without a Clock module: the clock's own "~ Turbo" counts the
// ticks, so a Step16 connected to it moves one stage a tick, and a Pattern16 beside it, with every other
// step on, opens and closes its gate each tick. Both come back the same from their file.
TEST_F(SequencerPanelsTest, AStep16DrivenByTurboAdvancesAndAPattern16BlinksAlsoAfterSaveAndReload) {
    engine.timers.SysFlags = 0;  // no reset pulse at start
    auto* step = create<frmStep<16>>(TypeId::Step16);
    auto* pattern = create<frmGatex<16>>(TypeId::Gatex16);
    pattern->move(0, 40);
    // Stage i holds 100 + i, so the output always reads 100 plus the lit stage, as the run lambda
    // checks.
    for (int i = 0; i < 16; ++i) QTest::keyClicks(step->valueBox(i), QString::number(100 + i));
    // Every even step is on, so the gate is open exactly on even stages.
    for (int k = 0; k < 16; k += 2) pattern->stepBox(k)->click();
    // The connection is made through the real connect window, not by calling `connectInput`.
    connectThroughWindow(step->inputButton(0), "~ Turbo");
    connectThroughWindow(pattern->inputButton(0), "~ Turbo");
    EXPECT_EQ(step->inputButton(0)->text(), "~ Turbo");

    // The lit stage and the gate after each of `count` ticks.
    auto run = [&](int count) {
        std::vector<int> stages;
        std::vector<bool> gates;
        for (int i = 0; i < count; ++i) {
            ticks(1);
            step->refresh();
            pattern->refresh();
            stages.push_back(step->stageLamps()->lit());
            gates.push_back(pattern->gateLamp()->lit());
            EXPECT_EQ(step->outputBox()->text().toInt(), 100 + stages.back());
        }
        return std::pair(stages, gates);
    };
    // The check starts at index 1: each stage must be the previous one plus one, mod 16, and the
    // gate must flip on every tick.
    auto expectAdvancing = [](const std::vector<int>& stages, const std::vector<bool>& gates) {
        for (std::size_t i = 1; i < stages.size(); ++i) {
            EXPECT_EQ(stages[i], (stages[i - 1] + 1) % 16) << i;
            EXPECT_NE(gates[i], gates[i - 1]) << i;
            EXPECT_EQ(gates[i], stages[i] % 2 == 0) << i;
        }
    };
    engine.clock.StartTimers();
    const auto [stages, gates] = run(20);
    expectAdvancing(stages, gates);

    // QTemporaryDir deletes the folder and the saved file when it goes out of scope.
    QTemporaryDir folder;
    {
        std::lock_guard lock(engine.mutex);
        engine.utilities.PatchFileName = folder.filePath(QStringLiteral("turbo.vmp")).toStdString();
        // Save and load run under the lock, and the load must report Loaded before the panels are
        // looked up.
        ASSERT_TRUE(SavePatch(engine));
        ASSERT_EQ(LoadPatch(engine), LoadOutcome::Loaded);
    }
    // Processing events and then the deferred deletes lets the desktop handle the reload and
    // removes panels scheduled with deleteLater. The earlier `step` and `pattern` pointers are
    // replaced before any further use.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    step = dynamic_cast<frmStep<16>*>(desktop.panel(TypeId::Step16, 0));
    pattern = dynamic_cast<frmGatex<16>*>(desktop.panel(TypeId::Gatex16, 0));
    ASSERT_NE(step, nullptr);
    ASSERT_NE(pattern, nullptr);
    step->refresh();
    pattern->refresh();
    EXPECT_EQ(step->inputButton(0)->text(), "~ Turbo");
    EXPECT_EQ(pattern->inputButton(0)->text(), "~ Turbo");
    // Stage 15 held 100 + 15, and only even steps were on, so step 14 is checked and step 15 is
    // not.
    EXPECT_EQ(step->valueBox(15)->text(), "115");
    EXPECT_TRUE(pattern->stepBox(14)->isChecked());
    EXPECT_FALSE(pattern->stepBox(15)->isChecked());
    // The reloaded patch must advance and blink the same way over another 20 ticks.
    const auto [after, afterGates] = run(20);
    expectAdvancing(after, afterGates);
}

}  // namespace
}  // namespace veltmark
