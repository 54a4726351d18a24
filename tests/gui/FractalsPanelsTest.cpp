/*
 * Checks the fractal family's panels against their module instances: what each panel shows, how a
 * click or list choice changes the instance, and how clock ticks appear. Each test creates a
 * module first and then fetches its panel. tick() advances the clock once under the engine mutex.
 * A panel updates its boxes and frame only when refresh() is called. The random function tables
 * are built in the fixture's constructor, before any module runs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/fractals/FractalsCatalog.h"
#include "modules/fractals/frmFracOut.h"
#include "modules/fractals/frmFractal.h"
#include "modules/fractals/frmListPanel.h"
#include "modules/random/frmChoicePanel.h"

namespace veltmark {
namespace {

using test::sendMouse;

struct FractalsPanelsTest : test::ClockPanelFixture {
    FractalsPanelsTest() { engine.ranFunTable.InitFunctionTables(); }
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    void click(QWidget* w, Qt::MouseButton button, QEvent::Type type) {
        // A press reports its button as held and a release reports none held, as a real mouse
        // does.
        sendMouse(w, type, QPointF(10, 10), button, type == QEvent::MouseButtonPress ? button : Qt::NoButton);
    }
};

TEST_F(FractalsPanelsTest, TheFractalPanelPaintsItsFrameAndHandsItTheMouse) {
    type<Fractal>(TypeId::Fractal).Create();
    FractalInstance& f = *type<Fractal>(TypeId::Fractal).at(0);
    auto& panel = this->panel<frmFractal>(TypeId::Fractal);
    EXPECT_EQ(panel.figureList()->count(), 14);
    EXPECT_EQ(panel.figureList()->itemText(7), "Chebychev ");
    EXPECT_EQ(panel.figureList()->toolTip(), "Select Fractal Algorithm");
    EXPECT_EQ(panel.turboBox()->text(), "Trb");
    EXPECT_EQ(panel.frame()->toolTip(), "Left-click to reset; right-click to clear");
    EXPECT_EQ(panel.caption(FractalInstance::kSeed)->text(), "Seed");
    EXPECT_EQ(panel.inputButton(FractalInstance::kClock)->toolTip(), "Clock input: 0 to NZ calculates next fractal step");

    panel.figureList()->activated(10);
    panel.turboBox()->click();
    EXPECT_EQ(f.figure(), 10);
    EXPECT_TRUE(f.turbo());
    // After five ticks of figure 10, the output box reads 4 and the top row is lit up to x = 4,
    // with x = 5 still black.
    for (int i = 0; i < 5; ++i) tick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 4);
    EXPECT_EQ(panel.frame()->image.pixel(4, 0), qRgb(0, 255, 255));
    EXPECT_EQ(panel.frame()->image.pixel(5, 0), qRgb(0, 0, 0));

    // A right press and release clears the frame but keeps the chosen figure.
    click(panel.frame(), Qt::RightButton, QEvent::MouseButtonPress);
    click(panel.frame(), Qt::RightButton, QEvent::MouseButtonRelease);
    EXPECT_EQ(panel.frame()->image.pixel(4, 0), qRgb(0, 0, 0)) << "the right button clears the frame";
    EXPECT_EQ(f.figure(), 10);

    // A left press sets FreeRun until the release. The release also fills the image clipboard and
    // clears the frame.
    click(panel.frame(), Qt::LeftButton, QEvent::MouseButtonPress);
    EXPECT_TRUE(f.FreeRun);
    tick();
    click(panel.frame(), Qt::LeftButton, QEvent::MouseButtonRelease);
    EXPECT_FALSE(f.FreeRun);
    EXPECT_TRUE(engine.state<ImageClipboard>().Full);
    EXPECT_EQ(panel.frame()->image.pixel(0, 0), qRgb(0, 0, 0)) << "the release clears the frame";
}

TEST_F(FractalsPanelsTest, FracOutListsTheFractalSlotsAndShowsItsAxis) {
    type<FracOut>(TypeId::FracOut).Create();
    FracOutInstance& o = *type<FracOut>(TypeId::FracOut).at(0);
    auto& panel = this->panel<frmFracOut>(TypeId::FracOut);
    EXPECT_EQ(panel.axisBox()->text(), "=Y");
    EXPECT_FALSE(panel.axisBox()->isChecked());
    // Before any Fractal exists, the list already holds one entry, "1".
    EXPECT_EQ(panel.sourceList()->count(), 1);
    EXPECT_EQ(panel.sourceList()->itemText(0), "1");
    panel.axisBox()->click();
    EXPECT_EQ(panel.axisBox()->text(), "=X");
    EXPECT_TRUE(o.readsX());

    for (int i = 0; i < 3; ++i) type<Fractal>(TypeId::Fractal).Create();
    // Three Fractals are created and slot 1 is unloaded. The list still has three entries, so
    // index 2 names the third slot and Source becomes 2.
    type<Fractal>(TypeId::Fractal).Unload(1);
    panel.refresh();
    EXPECT_EQ(panel.sourceList()->count(), 3) << "a free slot keeps its entry";
    panel.sourceList()->activated(2);
    EXPECT_EQ(o.Source, 2);
    // Written straight to the shared points, the value shows only after a tick and a refresh.
    engine.state<FractalPoints>().FractalX[2] = 77;
    tick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 77);
}

TEST_F(FractalsPanelsTest, ChaosAndFuncGenPickTheirItemsFromAList) {
    type<Chaos>(TypeId::Chaos).Create();
    type<FunGen>(TypeId::FunGen).Create();
    auto& chaos = this->panel<frmListPanel<ChaosInstance>>(TypeId::Chaos);
    auto& fun = this->panel<frmListPanel<FunGenInstance>>(TypeId::FunGen);
    EXPECT_EQ(chaos.list()->itemText(2), "Henon");
    EXPECT_EQ(chaos.list()->toolTip(), "Select Algorithm");
    EXPECT_EQ(fun.list()->itemText(5), "1/f Ran");
    EXPECT_EQ(fun.list()->toolTip(), "Select Function");
    EXPECT_EQ(fun.list()->currentIndex(), 0);
    fun.list()->activated(3);
    EXPECT_EQ(type<FunGen>(TypeId::FunGen).at(0)->chosen(), FunGenInstance::kRampDn);
    {
        std::lock_guard lock(engine.mutex);
        // Under the mutex, every patch is stored, Chaos 0's stored choice is changed to 1, and the
        // patch is recalled. The panel shows the recalled item only after refresh.
        lists.PatchStoreAll();
        type<Chaos>(TypeId::Chaos).Recs[0].Choice[0] = 1;
        lists.PatchChangeAll();
    }
    chaos.refresh();
    EXPECT_EQ(chaos.list()->currentIndex(), 1) << "a recall shows its item";
}

TEST_F(FractalsPanelsTest, NumGenShowsItsStartBoxInPlaceOfTheSeedCaption) {
    type<NumGen>(TypeId::NumGen).Create();
    auto& panel = this->panel<frmChoicePanel<NumGenInstance>>(TypeId::NumGen);
    EXPECT_EQ(panel.checkBox()->text(), "Strt");
    EXPECT_EQ(panel.checkBox()->toolTip(), "Click in to multiply start by 8192");
    // The seed caption is empty because the Strt check box takes its place.
    EXPECT_EQ(panel.caption(NumGenInstance::kSeed)->text(), "");
    panel.checkBox()->click();
    EXPECT_TRUE(type<NumGen>(TypeId::NumGen).at(0)->ticked());
}

}  // namespace
}  // namespace veltmark
