// The lamp panels of the user functions in a played patch: what their slots light, lay out and report.
#include <gtest/gtest.h>

#include <string>

#include "engine/SystemSources.h"
#include "modules/Catalog.h"
#include "platform/RecordCodec.h"
#include "userfunc/library/LedMatrix.h"
#include "userfunc/modules/UFO.h"
#include "userfunc/modules/ULR.h"

namespace veltmark::userfunc {
namespace {

struct UFLampModulesTest : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;
    UserFunctions& uf = engine.state<UserFunctions>();
    bool installed = install();

    bool install() {
        installModuleTypes(engine);
        uf.RegisterFormulaLibrary();
        engine.timers.ResetPending = false;
        return true;
    }
    template <class T>
    typename T::Instance& create(TypeId id) {
        auto& type = dynamic_cast<T&>(*engine.type(id));
        type.Create();
        return *type.at(static_cast<int>(type.Recs.size()) - 1);
    }
    void slot(int n, const std::string& text) {
        const int handle = uf.parser.ucParse("fnEval(" + text + ")");
        ASSERT_NE(handle, 0) << text << ": " << uf.parser.GetParserErrorText();
        uf.SlotExpr[static_cast<std::size_t>(n)] = handle;
    }
    // Slot 0 runs the text on the next tick.
    void run(const std::string& text) {
        slot(0, text);
        tick();
    }
    std::int16_t constant(int value) const {
        return static_cast<std::int16_t>(lists.findSorted(systemSourceName(Source::Constant0 + value)));
    }
    void tick() { lists.ClockTick(); }
};

TEST_F(UFLampModulesTest, AULRLaysOutItsRowAndLightsOnlyTheLampsWhoseBitsChange) {
    ULRInstance& ulr = create<ULR>(TypeId::UCalc0);
    EXPECT_EQ(ulr.rec().Name, "ULR-01");
    EXPECT_EQ(ulr.rec().LedCount, 1);
    EXPECT_EQ(ulr.lampCount(), 1);

    run("nLED(8), LED(5), out(9)");
    EXPECT_EQ(ulr.Lamps.Lit, 5u) << "lamps 0 and 2";
    EXPECT_EQ(ulr.output(), 9);

    run("nLED(40), LED(5)");
    EXPECT_EQ(ulr.rec().LedCount, 32);
    EXPECT_EQ(ulr.Lamps.Lit, 0u) << "a new count leaves every lamp dark, and the same pattern changes none";
    run("LED(6)");
    EXPECT_EQ(ulr.Lamps.Lit, 2u) << "only bits 0 and 1 differ from the last pattern: lamp 2 stays dark";
    run("LED(-1)");
    EXPECT_EQ(ulr.Lamps.Lit, 0xFFFFFFFBu) << "the sign bit lights lamp 31; lamp 2 stays dark, its bit did not change";

    run("nLED(0), LED(3)");
    EXPECT_EQ(ulr.lampCount(), 0);
    EXPECT_EQ(ulr.Lamps.LastLedBits, static_cast<std::uint32_t>(-1)) << "without lamps a pattern is not kept";
}

TEST_F(UFLampModulesTest, AUFODrivesItsLampButtonAndPadAndReadsTheButtonAsIn1) {
    UFOInstance& ufo = create<UFO>(TypeId::UCalc7);
    EXPECT_EQ(ufo.rec().IndicatorMode, 1) << "a new UFO shows the lamp alone";

    run("nLED(3), LED(1)");
    EXPECT_TRUE(ufo.LampOn);
    EXPECT_FALSE(ufo.ButtonDown);
    run("LED(2)");
    EXPECT_FALSE(ufo.LampOn);
    EXPECT_TRUE(ufo.ButtonDown);
    run("out(in1 * 50)");
    EXPECT_EQ(ufo.output(), 50) << "the pressed button reads 1";
    ufo.ButtonDown = false;  // the user releases it
    run("LED(2)");
    EXPECT_FALSE(ufo.ButtonDown) << "a repeated pattern changes nothing";

    run("nLED(9), LED(-12)");
    EXPECT_EQ(ufo.rec().IndicatorMode, 4);
    EXPECT_EQ(ufo.PadText, "-12");
    run("TxtLabel(\"hello\")");
    EXPECT_EQ(ufo.PadText, "hello");
    run("LED(7)");
    run("TxtLabel(\"hello\")");
    EXPECT_EQ(ufo.PadText, "7") << "the label last asked for is not shown again";
}

TEST_F(UFLampModulesTest, TheUFOPadMeasuresADragInPixelsFromThePressAndKeepsItAfterTheRelease) {
    UFOInstance& ufo = create<UFO>(TypeId::UCalc7);
    ufo.padMove(1, 0, 900, 900);
    EXPECT_EQ(ufo.MouseX, 0) << "no press, no tracking";
    ufo.padPress(1, 1, 300, 150);
    ufo.padMove(1, 1, 450, 60);
    EXPECT_EQ(ufo.MouseFlag, 1);
    EXPECT_EQ(ufo.MouseX, 10);
    EXPECT_EQ(ufo.MouseY, 6);
    EXPECT_EQ(ufo.MouseShift, 1);
    ufo.padRelease(1, 0, 450, 60);
    EXPECT_EQ(ufo.MouseFlag, 0);
    EXPECT_EQ(ufo.MouseX, 10);
    EXPECT_EQ(ufo.MouseY, 6);
}

}  // namespace
}  // namespace veltmark::userfunc
