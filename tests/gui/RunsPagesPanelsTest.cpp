#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "gui/Desktop.h"
#include "gui/EngineBridge.h"
#include "gui/GuiTest.h"
#include "gui/fill/FillDialog.h"
#include "gui/frmTablaName.h"
#include "gui/widgets/SourceButton.h"
#include "modules/Catalog.h"
#include "modules/pages/frmPage.h"
#include "modules/runs/frmRun.h"
#include "support/ManualEngine.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

// A real desktop that makes the panels when the engine says an instance came, every built type, and two
// sources whose values a test sets: Val-1 for stage inputs, Val-2 for page inputs.
struct RunsPagesPanelsTest : ::testing::Test, test::ManualEngine {
    test::LevelType& driver = test::installOverBuilt<test::LevelType>(engine, TypeId::Value);
    ModLists& lists = engine.modLists;
    Desktop desktop{engine};
    EngineBridge bridge{desktop};

    RunsPagesPanelsTest() {
        engine.setObserver(&bridge);
        engine.timers.SnapshotCount = 1;
        desktop.resize(900, 400);
        desktop.show();
        driver.Create();
        driver.Create();
    }
    ~RunsPagesPanelsTest() override { engine.setObserver(nullptr); }

    // Creates the type's first instance as the Modules menu does, its inputs on Val-1 and Val-2, and
    // returns the panel the desktop made.
    template <class Panel>
    Panel* create(TypeId id) {
        {
            std::lock_guard lock(engine.mutex);
            engine.type(id)->Create();
            ModuleInstance& inst = *engine.type(id)->instance(0);
            for (int k = 0; k < static_cast<int>(inst.inputLinks().size()); ++k)
                inst.connectInput(k, static_cast<std::int16_t>(lists.findSorted(k == 0 ? "Val-1" : "Val-2")));
        }
        QApplication::processEvents();
        auto* panel = dynamic_cast<Panel*>(desktop.panel(id, 0));
        if (panel) panel->refresh();
        return panel;
    }
    template <class Inst>
    Inst& instance(TypeId id) {
        return dynamic_cast<Inst&>(*engine.type(id)->instance(0));
    }
    void tick(std::uint8_t stage, std::uint8_t page = 0) {
        std::lock_guard lock(engine.mutex);
        driver.at(0)->level = stage;
        driver.at(1)->level = page;
        lists.ClockTick();
    }
    // Moves stage `stage` of the fill editor's sliders to the top, 127, with the left button.
    void dragToTop(FillDialog& fill, int stage) {
        int shown = 0;
        {
            std::lock_guard lock(engine.mutex);
            shown = engine.state<UpdateSeq>().FillLastIndex + 1;
        }
        QWidget* sliders = fill.findChild<QWidget*>(QStringLiteral("iSliders"));
        const QPointF at((stage + 0.5) * sliders->width() / shown, 0);
        test::sendMouse(sliders, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        test::sendMouse(sliders, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
};

// Each member's panel is as the layout says, every control within its width and starting inside it (the
// run panels' input button runs one pixel past the bottom edge, as laid out).
template <class Panel>
void expectPanel(RunsPagesPanelsTest& t, TypeId id, QSize client) {
    Panel* panel = t.create<Panel>(id);
    ASSERT_NE(panel, nullptr) << typeInfo(id).name;
    EXPECT_EQ(panel->size(), client + QSize(2, 2) * panel->frameWidth()) << typeInfo(id).name;
    for (const QWidget* child : panel->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(child->pos())) << typeInfo(id).name;
        EXPECT_LE(child->geometry().right(), client.width()) << typeInfo(id).name;
    }
}

TEST_F(RunsPagesPanelsTest, EveryRunAndPageTypeGetsItsOwnPanelWithEveryControlInside) {
    forEachSize<kRunSizes>([&]<int N>(TypeId id) { expectPanel<frmRun<N>>(*this, id, QSize(94, 30)); });
    forEachSize<kPageSizes>([&]<int N>(TypeId id) { expectPanel<frmPage<N>>(*this, id, QSize(94, 53)); });
}

TEST_F(RunsPagesPanelsTest, TheRunPanelShowsItsStageAndAFillEditOfThePlayingStagePlaysAtOnce) {
    auto* panel = create<frmRun<16>>(TypeId::Run16);
    auto& run = instance<RunInstance<16>>(TypeId::Run16);
    {
        std::lock_guard lock(engine.mutex);
        for (int k = 0; k < 16; ++k) run.StageValues[k] = static_cast<std::uint8_t>(10 + k);
    }
    tick(18);
    panel->refresh();
    EXPECT_EQ(panel->stageBox()->text(), "2");
    EXPECT_EQ(panel->outputBox()->text(), "12");
    EXPECT_EQ(panel->inputButton(0)->text(), "Val-1");

    QString caption;
    int playing = -1;
    ModalAnswer<FillDialog> answer([&](FillDialog& fill) {
        caption = fill.windowTitle();
        dragToTop(fill, 2);
        {
            std::lock_guard lock(engine.mutex);
            playing = run.output();
        }
        fill.findChild<QPushButton*>(QStringLiteral("Command0"))->click();  // OK
    });
    panel->fillButton()->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(caption, "Fill: Run16-1");
    EXPECT_EQ(playing, 127);
    EXPECT_EQ(panel->outputBox()->text(), "127");
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
}

TEST_F(RunsPagesPanelsTest, ThePagePanelsFillEditsThePlayingPageHeardAtTheNextStage) {
    auto* panel = create<frmPage<8>>(TypeId::Page08);
    auto& recs = dynamic_cast<Page<8>&>(*engine.type(TypeId::Page08)).Recs;
    tick(1, 6);
    panel->refresh();
    EXPECT_EQ(panel->pageBox()->text(), "6");
    EXPECT_EQ(panel->inputButton(1)->text(), "Val-2");

    ModalAnswer<FillDialog> answer([&](FillDialog& fill) {
        EXPECT_EQ(fill.windowTitle(), "Fill: Page08-1");
        dragToTop(fill, 3);
        fill.findChild<QPushButton*>(QStringLiteral("Command0"))->click();
    });
    panel->fillButton()->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(recs[0].value(3, 6), 127);
    tick(3, 6);
    panel->refresh();
    EXPECT_EQ(panel->outputBox()->text(), "127");
    EXPECT_EQ(panel->stageBox()->text(), "3");
}

// "T" opens the editor on the playing page with the module's own pages; a name and a fill edit made there
// come back when it closes, and the playing page plays at once.
TEST_F(RunsPagesPanelsTest, ThePagePanelsTableButtonHandsAllPagesToTheTableEditorAndTakesTheEditsBack) {
    auto* panel = create<frmPage<8>>(TypeId::Page08);
    auto& recs = dynamic_cast<Page<8>&>(*engine.type(TypeId::Page08)).Recs;
    recs[0].value(1, 5) = 44;
    tick(0, 5);

    ModalAnswer<frmTablaName> answer([&](frmTablaName& editor) {
        EXPECT_EQ(editor.CurrentPage(), 5);
        EXPECT_EQ(editor.pages().value(5, 1), 44);
        editor.findChild<QLineEdit*>(QStringLiteral("txTable"))->setText(QStringLiteral("Intro"));
        editor.findChild<QPushButton*>(QStringLiteral("Command1"))->click();  // Name
        ModalAnswer<FillDialog> fill([&](FillDialog& d) {
            engine.state<UpdateSeq>().FillBuffer[0] = 120;
            d.findChild<QPushButton*>(QStringLiteral("Command0"))->click();
        });
        editor.findChild<QPushButton*>(QStringLiteral("btnFill"))->click();
        EXPECT_TRUE(fill.answered);
        editor.findChild<QPushButton*>(QStringLiteral("Command2"))->click();  // Exit
    });
    panel->tableButton()->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(recs[0].PageName[5], "Intro               ");
    EXPECT_EQ(recs[0].value(0, 5), 120);
    EXPECT_EQ(recs[0].value(1, 5), 44);
    EXPECT_EQ(panel->outputBox()->text(), "120");
}

}  // namespace
}  // namespace veltmark
