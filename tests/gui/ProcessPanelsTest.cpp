/*
 * Tests for the Level, Mixer, XNote, Scaler and Octave panels on the clock panel fixture. Each
 * test creates an instance, connects its inputs to named sources and builds the panel. It then
 * drives knobs, sliders and buttons and checks the instance's fields and outputs, running a clock
 * tick under the engine mutex where a value is computed only by the update. The Level test shows
 * that modifier clicks on a knob write the output at once; the Mixer test shows that slider values
 * wait for the next tick and that a recall does not store back the clamped value it shows.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QTest>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/bxc.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/process/ProcessCatalog.h"
#include "modules/process/frmLevel.h"
#include "modules/process/frmMixer.h"
#include "modules/process/frmXNote.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct ProcessPanelsTest : test::ClockPanelFixture {
    // Runs one clock tick while holding the engine mutex, as the engine's own clock does.
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    void click(Knob& knob, Qt::KeyboardModifiers modifiers, QPoint at = {}) {
        // A null point means the knob's centre, so callers pass a point only to click somewhere
        // else.
        QTest::mouseClick(&knob, Qt::LeftButton, modifiers, at.isNull() ? knob.rect().center() : at);
    }
};

TEST_F(ProcessPanelsTest, LevelsModifierClicksSetTheKnobsAndWriteAtOnce) {
    type<Level>(TypeId::Level).Create();
    LevelInstance& level = *type<Level>(TypeId::Level).at(0);
    connect(level, LevelInstance::kValue, " mid (64)");
    auto& panel = this->panel<frmLevel>(TypeId::Level);
    tick();
    EXPECT_EQ(level.output(), 64);

    click(*panel.offsetKnob(), Qt::ShiftModifier);
    EXPECT_EQ(level.Offset, 63);
    // The output is the input 64 plus the offset 63, which gives 127.
    EXPECT_EQ(level.output(), 127);
    click(*panel.levelKnob(), Qt::ControlModifier);
    EXPECT_EQ(level.Percent, 0);
    // 0 percent of 64 plus the offset 63 gives 63. The Ctrl click writes the output itself, with
    // no tick in between.
    EXPECT_EQ(level.output(), 63) << "written at once, without an update";
    EXPECT_EQ(panel.outBox()->value(), 63);
    click(*panel.levelKnob(), Qt::AltModifier);
    click(*panel.offsetKnob(), Qt::AltModifier);
    EXPECT_EQ(level.Percent, 50);
    EXPECT_EQ(level.Offset, 0);
    // 50 percent of 64 plus offset 0 gives 32.
    EXPECT_EQ(level.output(), 32);
    click(*panel.offsetKnob(), Qt::ControlModifier);
    EXPECT_EQ(level.Offset, -64);
    click(*panel.levelKnob(), Qt::ShiftModifier);
    EXPECT_EQ(level.Percent, 100);
    EXPECT_EQ(panel.levelKnob()->value(), 100);
    EXPECT_EQ(panel.offsetKnob()->value(), 0);

    // Shift with Ctrl is no preset: the value under the mouse, as a plain click there gives.
    const QPoint left(2, panel.levelKnob()->height() / 2);
    // A plain click at the knob's left end sets the percent under the mouse, which is recorded as
    // the reference value.
    click(*panel.levelKnob(), Qt::NoModifier, left);
    const int underMouse = level.Percent;
    // Moves the value away first, so that the next check can only pass if the Shift+Ctrl click set
    // it again.
    click(*panel.levelKnob(), Qt::ControlModifier);
    click(*panel.levelKnob(), Qt::ShiftModifier | Qt::ControlModifier, left);
    EXPECT_EQ(level.Percent, underMouse);
    EXPECT_NE(underMouse, 100);
}

TEST_F(ProcessPanelsTest, MixerSlidersSetTheLevelsThatTheNextUpdateUses) {
    type<Mixer>(TypeId::Mixer).Create();
    MixerInstance& mixer = *type<Mixer>(TypeId::Mixer).at(0);
    connect(mixer, 0, " On (127)");
    auto& panel = this->panel<frmMixer>(TypeId::Mixer);
    EXPECT_EQ(panel.slider(MixerInstance::kMix)->value(), 100);
    panel.slider(0)->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(mixer.Sliders[0], 100);
    // The slider stores Sliders[0] at once, but the output is only computed at the next tick.
    EXPECT_EQ(mixer.output(), 0) << "the output waits for the update";
    tick();
    EXPECT_EQ(mixer.output(), 127);
    panel.slider(MixerInstance::kMix)->setValue(50);
    tick();
    panel.refresh();
    // The mix slider at 50 halves the 127 input to 64, after the tick and a refresh.
    EXPECT_EQ(mixer.output(), 64);
    EXPECT_EQ(panel.outBox()->value(), 64);

    // A recall moves the sliders; a stored level above 100 shows at the end of its slider.
    mixer.rec().slider(1, 0) = 180;
    {
        std::lock_guard lock(engine.mutex);
        // The recall runs under the engine mutex and copies the stored levels into the instance,
        // moving slider 0 back to 0.
        lists.PatchChangeAll();
    }
    panel.refresh();
    EXPECT_EQ(panel.slider(0)->value(), 0);
    EXPECT_EQ(panel.slider(1)->value(), 100);
    // Slider 1 shows 180 clamped to its maximum of 100, but the instance keeps 180.
    EXPECT_EQ(mixer.Sliders[1], 180) << "showing it does not store it back";
}

TEST_F(ProcessPanelsTest, XNoteNamesTheLengthItPutsOut) {
    type<XNote>(TypeId::XNote).Create();
    auto& panel = this->panel<frmXNote>(TypeId::XNote);
    // The length name stays empty until a tick has produced an output.
    EXPECT_EQ(panel.lengthName()->text(), "");
    tick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 2);
    EXPECT_EQ(panel.lengthName()->text(), "t 32nd");
}

TEST_F(ProcessPanelsTest, TheInputButtonsCarryTheirCaptionsAndConnectLabels) {
    type<Scaler>(TypeId::Scaler).Create();
    type<Octave>(TypeId::Octave).Create();
    auto& scale = this->panel<InputColumnPanel<ScalerInstance>>(TypeId::Scaler);
    auto& octave = this->panel<InputColumnPanel<OctaveInstance>>(TypeId::Octave);
    EXPECT_EQ(scale.caption(ScalerInstance::kScale)->text(), "Scl%");
    EXPECT_EQ(octave.caption(OctaveInstance::kOffset)->text(), "Ofts");
    EXPECT_EQ(scale.inputButton(ScalerInstance::kOffset)->toolTip(), "Offset: amount to add  to adjusted input");
    // Both panels are checked the same way: input 2 opens a connect window whose title ends with
    // the instance's number and the label of input 2.
    for (auto* panel : {static_cast<PanelBase*>(&scale), static_cast<PanelBase*>(&octave)}) {
        QString caption;
        ModalAnswer<bxc> answer([&](bxc& d) {
            caption = d.windowTitle();
            // Rejecting leaves the connection unchanged; the test only needs the title.
            d.reject();
        });
        panel->inputButton(2)->click();
        EXPECT_TRUE(answer.answered);
        EXPECT_TRUE(caption.endsWith("-1 Offser")) << caption.toStdString();
    }
}

}  // namespace
}  // namespace veltmark
