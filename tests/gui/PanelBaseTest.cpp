/*
 * Tests for the panel that shows one Divide instance on the desktop. Each test starts from the
 * fixture: an engine with one Div instance, a shown desktop, and a SumPanel for slot 0 that has
 * already been refreshed. The tests drag the panel's name or face and check the snapped position
 * stored in twips, along with any page flip at the bank's edges. They answer the connect, status
 * and delete dialogs through ModalAnswer and check what reaches the live instance and its record.
 * They also check that an instance replaced or unloaded while a dialog is open never receives the
 * old panel's choice.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "engine/SystemSources.h"
#include "gui/Desktop.h"
#include "gui/EngineBridge.h"
#include "gui/bxc.h"
#include "gui/fModStatus.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/GuiTest.h"
#include "support/TestPanels.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

// A desktop with one Divide-like instance and its panel at the desktop's corner.
struct PanelBaseTest : ::testing::Test {
    Engine engine;
    // The Value type is only created by the test that needs a second name in the source list.
    test::SumType& div = test::install<test::SumType>(engine, TypeId::Div);
    test::LevelType& value = test::install<test::LevelType>(engine, TypeId::Value);
    ModLists& lists = engine.modLists;
    Desktop desktop{engine};
    test::SumPanel* panel = nullptr;
    // Records every pageRequested emission so a test can check both how many pages were requested
    // and which ones.
    QSignalSpy pages{&desktop, &Desktop::pageRequested};

    void SetUp() override {
        engine.timers.SnapshotCount = 1;
        div.Create();
        desktop.resize(800, 600);
        desktop.show();
        panel = new test::SumPanel(desktop, TypeId::Div, 0);
        panel->show();
        // Fills the panel's labels, buttons and status icon from the instance before any test
        // looks at them.
        panel->refresh();
    }

    // Presses at (3, 3) inside the name label and moves the mouse by the given pixel offset before
    // releasing.
    void dragName(QPoint by) { test::dragBy(panel->nameLabel(), QPoint(3, 3), by); }
    QListWidgetItem* item(bxc& d, const char* name) {
        // QList::value(0) gives nullptr when nothing matches exactly, so a missing entry becomes a
        // null item rather than a crash.
        return d.list()->findItems(QString::fromLatin1(name), Qt::MatchExactly).value(0);
    }
};

TEST_F(PanelBaseTest, ADropSnapsToTheGridAndIsKeptInTwips) {
    // With grid snap on, the expected results match rounding to the nearest 120 twips with halves
    // going up: 990 becomes 960 and 300 becomes 360, which puts the panel at 960/15 = 64 and
    // 360/15 = 24 pixels.
    dragName(QPoint(66, 20));  // 990, 300 twips
    EXPECT_EQ(div.at(0)->Left, 960);
    EXPECT_EQ(div.at(0)->Top, 360);
    EXPECT_EQ(panel->pos(), QPoint(64, 24));

    engine.xtras.GridSnapOn = false;
    dragName(QPoint(5, 1));
    // With snap off, the drop is stored unrounded: (64 + 5, 24 + 1) pixels times 15 twips per
    // pixel.
    EXPECT_EQ(div.at(0)->Left, 69 * 15);
    EXPECT_EQ(div.at(0)->Top, 25 * 15);
    // No drop here went past an edge with page flip on, so no page was requested.
    EXPECT_TRUE(pages.isEmpty());
}

TEST_F(PanelBaseTest, TheFaceDragsAsTheNameDoes) {
    test::dragBy(panel, QPoint(60, 2), QPoint(40, 40));
    EXPECT_EQ(panel->pos(), QPoint(40, 40));
}

TEST_F(PanelBaseTest, LockModulesStopsDraggingAndConnectingButNotTheStatusIcon) {
    engine.xtras.LockModules = true;
    dragName(QPoint(66, 20));
    // With modules locked the drag is ignored, so the panel stays at the corner and the stored
    // Left is unchanged.
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_EQ(div.at(0)->Left, 0);

    ModalAnswer<bxc> connect([](bxc& d) { d.reject(); });
    panel->inputButton(0)->click();
    // The connect window never opened, so its answer never ran.
    EXPECT_FALSE(connect.answered);

    ModalAnswer<fModStatus> status([](fModStatus& d) { d.cancelButton()->click(); });
    panel->statusIcon()->click();
    // The status icon still opens its dialog while modules are locked.
    EXPECT_TRUE(status.answered);
}

TEST_F(PanelBaseTest, APanelDroppedPastAnEdgeTakesItsInstanceToThatPageOfTheBank) {
    engine.xtras.GridSnapOn = false;
    lists.EdgePages = {4, 5, 6, 7};
    lists.EdgeRight = 9000;
    lists.EdgeBottom = 6000;
    dragName(QPoint(-2, 30));
    // The panel hangs 2 pixels past the left edge, but without PageFlip the page stays 0.
    EXPECT_EQ(div.Recs[0].Page, 0);  // page flip is off

    engine.utilities.PageFlip = true;
    dragName(QPoint(0, 1));
    // The panel is already past the left edge, and with PageFlip on the drop moves the instance to
    // 7, the fourth EdgePages entry.
    EXPECT_EQ(div.Recs[0].Page, 7);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0][0].toInt(), 7);
    EXPECT_EQ(panel->pos(), QPoint(-2, 31));  // the panel stays where it was dropped

    // This move places the panel's right edge at 600 pixels, which is 9000 twips and exactly
    // EdgeRight, and that already counts as past it, giving the second entry, 5.
    dragName(QPoint(9000 / 15 - panel->width() + 2, 0));  // right edge exactly on the desktop's
    EXPECT_EQ(div.Recs[0].Page, 5);
}

TEST_F(PanelBaseTest, WithSnapOnASmallOverhangSnapsBackInsteadOfFlipping) {
    engine.utilities.PageFlip = true;
    lists.EdgeRight = lists.EdgeBottom = 30000;
    // With snap on, -30 twips rounds to 0, so the panel is no longer past the edge and nothing
    // flips.
    dragName(QPoint(-2, 0));  // -30 twips snaps to 0
    EXPECT_TRUE(pages.isEmpty());
    dragName(QPoint(-12, 0));  // -180 snaps to -120
    // -180 twips rounds only to -120, which is still past the left edge, so the instance flips to
    // page 3.
    EXPECT_EQ(div.Recs[0].Page, 3);
}

TEST_F(PanelBaseTest, AnInputButtonConnectsTheChosenSourceLiveAndLeavesTheRecord) {
    QString caption;
    int selected = -1;
    // The answer reads the window's title and its starting row before choosing "~ Stop".
    ModalAnswer<bxc> answer([&](bxc& d) {
        caption = d.windowTitle();
        selected = d.list()->currentRow();
        emit d.list()->itemClicked(item(d, "~ Stop"));
    });
    panel->inputButton(1)->click();
    EXPECT_EQ(caption, "Connect: Div-1 Divisor");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(div.at(0)->In[1].addr, Source::Stop);
    // The connection goes only to the live instance; the record's stored position for input 1
    // stays 0.
    EXPECT_EQ(div.Recs[0].In.pos(1, 0), 0);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    EXPECT_EQ(panel->inputButton(1)->text(), "~ Stop");
}

TEST_F(PanelBaseTest, ClosingTheConnectWindowKeepsTheConnection) {
    // Connects input 0 to the constant 64 before the window opens, so the test can show that
    // closing without a choice changes nothing.
    div.at(0)->connectInput(0, static_cast<std::int16_t>(lists.findSorted("~  64")));
    ModalAnswer<bxc> answer([](bxc& d) { d.close(); });
    panel->inputButton(0)->click();
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(div.at(0)->In[0].addr, Source::Constant0 + 64);
}

TEST_F(PanelBaseTest, ASourceThatMovedWhileTheConnectWindowWasOpenIsConnectedWhereItIsNow) {
    ModalAnswer<bxc> answer([&](bxc& d) {
        QListWidgetItem* stop = item(d, "~ Stop");
        // Creating Val-1 shifts every later name in the sorted list, so the clicked item's row is
        // now stale; the connection must follow the name to its new position.
        value.Create();  // "Val-1" enters the list before "~ Stop" before the window has refilled
        emit d.list()->itemClicked(stop);
    });
    panel->inputButton(0)->click();
    EXPECT_EQ(div.at(0)->In[0].pos, lists.findSorted("~ Stop"));
    EXPECT_EQ(div.at(0)->In[0].addr, Source::Stop);
}

TEST_F(PanelBaseTest, TheStatusDialogShowsTheSwappedPriorityAndItsChoiceIsStored) {
    bool defaultChecked = false;
    ModalAnswer<fModStatus> answer([&](fModStatus& d) {
        // Option 1 starts checked for the stored default, and clicking option 0 stores Priority 1,
        // because the dialog shows the two priorities in swapped order.
        defaultChecked = d.option(1)->isChecked();
        d.option(0)->click();
    });
    panel->statusIcon()->click();
    EXPECT_TRUE(defaultChecked);
    EXPECT_EQ(div.Recs[0].Priority, 1);
    EXPECT_EQ(panel->statusIcon()->image(), 1);
}

TEST_F(PanelBaseTest, DisablingAndDeletingFromTheStatusDialog) {
    ModalAnswer<fModStatus> disable([](fModStatus& d) { d.enableButton()->click(); });
    panel->statusIcon()->click();
    EXPECT_EQ(div.Recs[0].On, 0);
    // An instance switched off shows status image 9.
    EXPECT_EQ(panel->statusIcon()->image(), 9);

    ModalAnswer<fModStatus> remove([](fModStatus& d) { d.deleteButton()->click(); });
    panel->statusIcon()->click();
    EXPECT_FALSE(div.Recs[0].live());
    // Deleting removes the instance's name from the sorted source list, so findSorted returns a
    // negative value.
    EXPECT_LT(lists.findSorted("Div-1"), 0);
}

// The clock thread (a Chain loading a patch) may replace the instance while a dialog is open: the new
// instance in the same slot, with the same name, must not receive the old panel's choice.
TEST_F(PanelBaseTest, AnInstanceReplacedWhileItsDialogIsOpenIsLeftAlone) {
    // Unloads slot 0 and creates a new Div in the same slot, which gets the same name, "Div-1".
    auto replace = [this] {
        div.Unload(0);
        div.Create();
    };
    ModalAnswer<fModStatus> status([&](fModStatus& d) {
        replace();
        d.enableButton()->click();
    });
    panel->statusIcon()->click();
    EXPECT_EQ(div.Recs[0].Name, "Div-1");
    // The new instance keeps On at -1 because the enable click from the old instance's dialog went
    // nowhere.
    EXPECT_EQ(div.Recs[0].On, -1);

    ModalAnswer<bxc> connect([&](bxc& d) {
        replace();
        emit d.list()->itemClicked(item(d, "~ Stop"));
    });
    panel->inputButton(0)->click();
    // The choice made in the old instance's connect window does not connect the new instance.
    EXPECT_EQ(div.at(0)->In[0].addr, 0);

    div.Recs[0].Name = "Renamed";
    panel->refresh();  // the panel of the old instance shows nothing of the new one
    EXPECT_EQ(panel->nameLabel()->text(), "Div-1");
}

TEST_F(PanelBaseTest, TheDeleteQuestionFormAsksBeforeDeleting) {
    // In this form the status icon shows image 0 and asks before deleting, instead of opening the
    // status dialog.
    panel->setStatusForm(PanelBase::StatusForm::DeleteQuestion);
    panel->refresh();
    EXPECT_EQ(panel->statusIcon()->image(), 0);
    QString question;
    ModalAnswer<QMessageBox> cancel([&](QMessageBox& box) {
        question = box.text();
        box.button(QMessageBox::Cancel)->click();
    });
    panel->statusIcon()->click();
    EXPECT_EQ(question, "Delete Div-1?");
    EXPECT_TRUE(div.Recs[0].live());

    ModalAnswer<QMessageBox> ok([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    panel->statusIcon()->click();
    EXPECT_FALSE(div.Recs[0].live());
}

TEST_F(PanelBaseTest, TheEnableSwitchTurnsTheInstanceOffAndOnAndFollowsIt) {
    // The switch is checked while the instance is off: the first click writes On = 0 and leaves it
    // checked, and the second click writes -1.
    QAbstractButton* on = panel->addEnableSwitch(QStringLiteral("On"), QRect(2, 40, 20, 12));
    on->click();
    EXPECT_EQ(div.Recs[0].On, 0);
    EXPECT_TRUE(on->isChecked());
    on->click();
    EXPECT_EQ(div.Recs[0].On, -1);
    // The switch is not clicked here; refresh alone must check it again to match the instance
    // disabled by MapAct.
    div.MapAct("Div-1", 2, 0);  // disabled from the module map
    panel->refresh();
    EXPECT_TRUE(on->isChecked());
}

TEST_F(PanelBaseTest, RefreshShowsTheInstancesNameSourcesAndOutput) {
    div.at(0)->connectInput(0, static_cast<std::int16_t>(lists.findSorted("~  90")));
    // The output label shows the value only after a clock tick has computed it.
    lists.ClockTick();
    panel->refresh();
    EXPECT_EQ(panel->nameLabel()->text(), "Div-1");
    EXPECT_EQ(panel->inputButton(0)->text(), "~  90");
    // An unconnected input shows " Off (0)".
    EXPECT_EQ(panel->inputButton(1)->text(), " Off (0)");
    EXPECT_EQ(panel->out()->text(), "90");
    EXPECT_EQ(panel->statusIcon()->image(), 2);
}

// The desktop removes a panel as soon as the engine says its instance is gone, also while one of the
// panel's dialogs is open; the dialog's answer then goes nowhere.
TEST(PanelLifetime, APanelRemovedWhileItsDialogIsOpenIsGoneQuietly) {
    Engine engine;
    test::SumType& div = test::install<test::SumType>(engine, TypeId::Div);
    Desktop desktop(engine);
    EngineBridge bridge(desktop);
    engine.setObserver(&bridge);
    div.Create();
    QApplication::processEvents();
    // QPointer becomes null once the panel is deleted, so the test can see the removal without
    // touching a dangling pointer.
    QPointer<PanelBase> panel = desktop.panel(TypeId::Div, 0);
    ASSERT_TRUE(panel);

    ModalAnswer<fModStatus> answer([&](fModStatus& d) {
        div.Unload(0);
        div.Create();
        QApplication::processEvents();
        // Runs the pending deleteLater calls, so the old panel is gone before its dialog's button
        // is clicked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d.enableButton()->click();
    });
    panel->statusIcon()->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(panel);
    // The new instance in slot 0 is untouched by the old dialog's answer, and the desktop has made
    // a panel for it.
    EXPECT_EQ(div.Recs[0].On, -1);
    ASSERT_NE(desktop.panel(TypeId::Div, 0), nullptr);
    // The bridge is destroyed before the engine, so this detaches it first and the engine holds no
    // pointer to a destroyed observer.
    engine.setObserver(nullptr);
}

}  // namespace
}  // namespace veltmark
