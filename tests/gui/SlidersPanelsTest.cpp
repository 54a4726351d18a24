#include <gtest/gtest.h>

#include "gui/Desktop.h"
#include "gui/EngineBridge.h"
#include "gui/GuiTest.h"
#include "gui/fill/FillDialog.h"
#include "gui/widgets/SourceButton.h"
#include "modules/Catalog.h"
#include "modules/sliders/frmSlide.h"
#include "support/ManualEngine.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

// A real desktop that makes the panels when the engine says an instance came, every built type, and a
// source Val-1 whose value a test sets, for the stage input.
struct SlidersPanelsTest : ::testing::Test, test::ManualEngine {
    test::LevelType& driver = test::installOverBuilt<test::LevelType>(engine, TypeId::Value);
    ModLists& lists = engine.modLists;
    Desktop desktop{engine};
    EngineBridge bridge{desktop};

    SlidersPanelsTest() {
        engine.setObserver(&bridge);
        engine.timers.SnapshotCount = 1;
        desktop.resize(900, 400);
        desktop.show();
        driver.Create();
    }
    ~SlidersPanelsTest() override { engine.setObserver(nullptr); }

    // Creates the type's first instance as the Modules menu does, its input on Val-1, stage k holding
    // `values`[k], and returns the panel the desktop made.
    template <int N>
    frmSlide<N>* create(TypeId id, std::vector<int> values = {}) {
        {
            std::lock_guard lock(engine.mutex);
            engine.type(id)->Create();
            SlideInstance<N>& s = slide<N>(id);
            s.connectInput(0, static_cast<std::int16_t>(lists.findSorted("Val-1")));
            for (std::size_t k = 0; k < values.size(); ++k) s.StageValues[k] = static_cast<std::uint8_t>(values[k]);
        }
        QApplication::processEvents();
        auto* panel = dynamic_cast<frmSlide<N>*>(desktop.panel(id, 0));
        if (panel) panel->refresh();
        return panel;
    }
    template <int N>
    SlideInstance<N>& slide(TypeId id) {
        return dynamic_cast<SlideInstance<N>&>(*engine.type(id)->instance(0));
    }
    void tick(std::uint8_t stage) {
        std::lock_guard lock(engine.mutex);
        driver.at(0)->level = stage;
        lists.ClockTick();
    }
    std::int16_t on(TypeId id) {
        std::lock_guard lock(engine.mutex);
        return engine.type(id)->head(0).On;
    }
    // Whether the first instance of a Slide<N> is held by a stroke; its record stays on meanwhile.
    template <int N>
    bool held(TypeId id) {
        std::lock_guard lock(engine.mutex);
        return slide<N>(id).Drawing && engine.type(id)->head(0).On == -1;
    }
};

// A mouse event on the columns at a point given in the panel's pixels, as the layout gives them.
void mouse(SlideColumns* columns, QEvent::Type type, QPoint onPanel, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    test::sendMouse(columns, type, QPointF(onPanel - columns->pos()), button, held, modifiers);
}

TEST_F(SlidersPanelsTest, EveryMembersPanelIsAsWideAsItsColumnsWithEveryControlInside) {
    forEachSize<kSlideMembers>([&]<int N>(TypeId id) {
        frmSlide<N>* panel = create<N>(id);
        ASSERT_NE(panel, nullptr) << typeInfo(id).name;
        const QSize client(85 + N * slidePitch<N>(), 86);
        EXPECT_EQ(panel->size(), client + QSize(2, 2) * panel->frameWidth()) << typeInfo(id).name;
        for (const QWidget* child : panel->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(child->geometry())) << typeInfo(id).name;
        EXPECT_EQ(panel->columns()->geometry(), QRect(85, 0, N * slidePitch<N>(), 86));
    });
    QWidget* widest = desktop.panel(TypeId::Slide128, 0);
    EXPECT_EQ(widest->width(), 725 + 2 * dynamic_cast<QFrame*>(widest)->frameWidth());
}

// A right-button stroke paints across the bars while the module holds; the release lets it step again
// from the stage it had, and the patch counts as changed.
TEST_F(SlidersPanelsTest, ARightStrokeWithRealMouseEventsPaintsTheBarsAndTheOutputFollows) {
    frmSlide<16>* panel = create<16>(TypeId::Slide16);
    SlideColumns* columns = panel->columns();
    tick(3);
    engine.utilities.SetModified(false);

    mouse(columns, QEvent::MouseButtonPress, {106, 61}, Qt::RightButton, Qt::RightButton);  // stage 2, value 9
    EXPECT_TRUE(held<16>(TypeId::Slide16));
    EXPECT_EQ(panel->outputBox()->text(), "9");
    EXPECT_EQ(panel->stageBox()->text(), "2");
    EXPECT_EQ(columns->barRect(2), QRect(106, 77 - 16, 8, 16));
    for (int x : {116, 126, 136}) mouse(columns, QEvent::MouseMove, {x, 13}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(panel->outputBox()->text(), "36");
    EXPECT_EQ(panel->stageBox()->text(), "5");
    EXPECT_EQ(columns->barRect(4), QRect(126, 13, 8, 64));
    tick(7);
    mouse(columns, QEvent::MouseButtonRelease, {136, 13}, Qt::RightButton, Qt::NoButton);

    EXPECT_EQ(on(TypeId::Slide16), -1);
    EXPECT_EQ(panel->stageBox()->text(), "3");
    EXPECT_EQ(panel->outputBox()->text(), "36");
    tick(6);
    panel->refresh();
    EXPECT_EQ(panel->stageBox()->text(), "6");
    EXPECT_EQ(panel->outputBox()->text(), "0");
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    std::lock_guard lock(engine.mutex);
    const auto& values = slide<16>(TypeId::Slide16).StageValues;
    EXPECT_EQ((std::vector<int>(values.begin(), values.begin() + 7)), (std::vector<int>{0, 0, 9, 36, 36, 36, 0}));
}

// A second button during a stroke is ignored, and a stroke whose mouse went elsewhere ends as a release
// does: the module runs again either way. A press outside the drawing area draws nothing.
TEST_F(SlidersPanelsTest, ASecondPressOrALostMouseStillEndsTheStrokeAndRestoresOn) {
    frmSlide<8>* panel = create<8>(TypeId::Slide8);
    SlideColumns* columns = panel->columns();
    mouse(columns, QEvent::MouseButtonPress, {85, 50}, Qt::LeftButton, Qt::LeftButton);
    mouse(columns, QEvent::MouseButtonRelease, {85, 50}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(columns->stroking());

    mouse(columns, QEvent::MouseButtonPress, {96, 40}, Qt::LeftButton, Qt::LeftButton);
    mouse(columns, QEvent::MouseButtonPress, {126, 20}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    mouse(columns, QEvent::MouseMove, {150, 20}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    mouse(columns, QEvent::MouseButtonRelease, {150, 20}, Qt::RightButton, Qt::LeftButton);
    EXPECT_EQ(on(TypeId::Slide8), -1);
    {
        std::lock_guard lock(engine.mutex);
        EXPECT_EQ(slide<8>(TypeId::Slide8).StageValues[1], 21);
        EXPECT_EQ(slide<8>(TypeId::Slide8).StageValues[4], 0);   // the second press drew nothing
        EXPECT_EQ(slide<8>(TypeId::Slide8).StageValues[6], 32);  // both buttons held paint
    }

    mouse(columns, QEvent::MouseButtonPress, {96, 40}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(held<8>(TypeId::Slide8));
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(panel, &deactivate);
    EXPECT_FALSE(held<8>(TypeId::Slide8));

    mouse(columns, QEvent::MouseButtonPress, {96, 40}, Qt::LeftButton, Qt::LeftButton);
    panel->hide();
    EXPECT_FALSE(held<8>(TypeId::Slide8));
}

// Ctrl on the knob sets the smallest limit, 1, while the knob shows 0; Shift and Alt give 127 and 64. A
// value above the limit plays and shows as the limit, and the up-down stops there; only the readout under
// the pointer shows the value kept.
TEST_F(SlidersPanelsTest, TheKnobSetsTheLimitTheOutputAndTheUpDownFollow) {
    frmSlide<4>* panel = create<4>(TypeId::Slide4, {100, 0, 0, 0});
    Knob* knob = panel->limitKnob();
    const QPointF centre(11, 11);
    struct Case {
        Qt::KeyboardModifiers keys;
        int shown, limit;
    };
    const Case cases[] = {{Qt::ControlModifier, 0, 1}, {Qt::ShiftModifier, 127, 127}, {Qt::AltModifier, 64, 64}};
    for (const Case& c : cases) {
        test::sendMouse(knob, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, c.keys);
        test::sendMouse(knob, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, c.keys);
        panel->refresh();
        EXPECT_EQ(knob->value(), c.shown);
        std::lock_guard lock(engine.mutex);
        EXPECT_EQ(slide<4>(TypeId::Slide4).ScaleLimit, c.limit);
    }
    EXPECT_EQ(panel->outputBox()->text(), "64");
    EXPECT_EQ(panel->upDown()->value(), 64);
    mouse(panel->columns(), QEvent::MouseMove, {88, 50}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(panel->outputBox()->text(), "100");  // the pointer's readout shows the value kept
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel->columns(), &leave);
    EXPECT_EQ(panel->outputBox()->text(), "64");

    UpDown* upDown = panel->upDown();
    const QPointF lower(8, 16);
    test::sendMouse(upDown, QEvent::MouseButtonPress, lower, Qt::LeftButton, Qt::LeftButton);
    test::sendMouse(upDown, QEvent::MouseButtonRelease, lower, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(panel->outputBox()->text(), "63");
    const QPointF upper(8, 4);
    for (int i = 0; i < 3; ++i) {
        test::sendMouse(upDown, QEvent::MouseButtonPress, upper, Qt::LeftButton, Qt::LeftButton);
        test::sendMouse(upDown, QEvent::MouseButtonRelease, upper, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_EQ(panel->outputBox()->text(), "64");
}

TEST_F(SlidersPanelsTest, NormEnablesUndoAndAStrokeTakesItAway) {
    frmSlide<4>* panel = create<4>(TypeId::Slide4, {10, 20, 0, 0});
    EXPECT_FALSE(panel->undoButton()->isEnabled());
    panel->normButton()->click();
    EXPECT_TRUE(panel->undoButton()->isEnabled());
    EXPECT_EQ(panel->columns()->barRect(1).height(), 64);
    panel->undoButton()->click();
    EXPECT_FALSE(panel->undoButton()->isEnabled());
    EXPECT_EQ(panel->columns()->barRect(1).height(), 36);

    panel->normButton()->click();
    mouse(panel->columns(), QEvent::MouseButtonPress, {96, 70}, Qt::LeftButton, Qt::LeftButton);
    mouse(panel->columns(), QEvent::MouseButtonRelease, {96, 70}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(panel->undoButton()->isEnabled());
}

// The fill editor works on the range of the limit; closing it without OK brings back the limit too.
TEST_F(SlidersPanelsTest, CancelInTheFillEditorBringsBackTheValuesAndTheLimit) {
    frmSlide<8>* panel = create<8>(TypeId::Slide8, {5, 6, 7, 8});
    int scaleShown = 0;
    int limitDuring = 0;
    test::ModalAnswer<FillDialog> answer([&](FillDialog& fill) {
        {
            std::lock_guard lock(engine.mutex);
            UpdateSeq& seq = engine.state<UpdateSeq>();
            scaleShown = seq.FillScale;
            seq.FillScale = 100;
            seq.FillBuffer[0] = 90;
            seq.ReturnFillValues();
            limitDuring = slide<8>(TypeId::Slide8).ScaleLimit;
        }
        fill.reject();
    });
    panel->fillButton()->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(scaleShown, 36);
    EXPECT_EQ(limitDuring, 100);
    std::lock_guard lock(engine.mutex);
    EXPECT_EQ(slide<8>(TypeId::Slide8).ScaleLimit, 36);
    EXPECT_EQ(slide<8>(TypeId::Slide8).StageValues[0], 5);
}

}  // namespace
}  // namespace veltmark
