/*
 * Checks the module map window, which lists the instances of each of the sixteen pages under a
 * heading row and acts on the entries selected across pages. The fixture installs two test types
 * as Div and Value, creates two Divs on page 0 and one Value on page 5 by switching CurrentPage
 * around the Create calls, and records every pageRequested signal from the desktop. Helpers read a
 * page list's entries, its sorted selection and its background colour, select by exact text and
 * emit itemClicked directly, so the tests drive the window without mouse events. Move, Delete,
 * Disable, Enable and the Clear/Show button are reached through functionButton().
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include "gui/Desktop.h"
#include "gui/GuiTest.h"
#include "gui/fModMap.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

// Two Divides on page 0 and a Value on page 5, the map open on page 0.
struct ModuleMapWindowTest : ::testing::Test {
    Engine engine;
    // Member order matters: the engine is built first, the types are installed on it, and the
    // desktop and signal spy follow.
    test::SumType& div = test::install<test::SumType>(engine, TypeId::Div);
    test::LevelType& value = test::install<test::LevelType>(engine, TypeId::Value);
    Desktop desktop{engine};
    QSignalSpy pages{&desktop, &Desktop::pageRequested};

    ModuleMapWindowTest() {
        div.Create();
        div.Create();
        // Create places the new instance on CurrentPage, so the Value lands on page 5; the page
        // goes back to 0, which the map then highlights.
        engine.modLists.CurrentPage = 5;
        value.Create();
        engine.modLists.CurrentPage = 0;
    }

    QStringList entries(fModMap& map, int page) {
        QStringList texts;
        for (int row = 0; row < map.pageList(page)->count(); ++row) texts << map.pageList(page)->item(row)->text();
        return texts;
    }
    QStringList selected(fModMap& map, int page) {
        QStringList texts;
        for (QListWidgetItem* item : map.pageList(page)->selectedItems()) texts << item->text();
        // Sorted so comparisons do not depend on the order entries were selected in.
        texts.sort();
        return texts;
    }
    void select(fModMap& map, int page, const QString& name) {
        map.pageList(page)->findItems(name, Qt::MatchExactly).value(0)->setSelected(true);
    }
    // Emits itemClicked directly with the row's item; row 0 of each list is the page heading.
    void click(fModMap& map, int page, int row) { emit map.pageList(page)->itemClicked(map.pageList(page)->item(row)); }
    // The Base palette colour marks the shown page: light yellow (255, 255, 224) for it, white for
    // the others.
    QColor background(fModMap& map, int page) { return map.pageList(page)->palette().color(QPalette::Base); }
};

TEST_F(ModuleMapWindowTest, ListsEveryPageUnderItsHeadingAndHighlightsTheShownPage) {
    fModMap map(engine, desktop);
    // Each list starts with its heading, indented by two spaces, then its instances.
    EXPECT_EQ(entries(map, 0), QStringList({"  North-1", "Div-1", "Div-2"}));
    EXPECT_EQ(entries(map, 5), QStringList({"  East-2", "Val-1"}));
    EXPECT_EQ(entries(map, 15), QStringList({"  West-4"}));
    EXPECT_EQ(background(map, 0), QColor(255, 255, 224));
    EXPECT_EQ(background(map, 5), QColor(Qt::white));
}

TEST_F(ModuleMapWindowTest, MoveTakesTheSelectionToTheClickedPageAndShowSelectsItThere) {
    fModMap map(engine, desktop);
    select(map, 0, "Div-1");
    select(map, 0, "Div-2");
    select(map, 5, "Val-1");
    // Move waits for a destination: the title asks for a click, and the next click on a page list
    // places the whole selection there, from any page.
    map.functionButton(fModMap::Move)->click();
    EXPECT_EQ(map.windowTitle(), "Click on destination page to place");
    click(map, 9, 0);

    EXPECT_EQ(div.Recs[0].Page, 9);
    EXPECT_EQ(div.Recs[1].Page, 9);
    EXPECT_EQ(value.Recs[0].Page, 9);
    // The move asks the desktop for the destination page exactly once.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0][0].toInt(), 9);
    EXPECT_EQ(map.pageShown(), 9);
    EXPECT_EQ(map.windowTitle(), "Module Map");
    // After the move the button reads Show; clicking it reselects the moved entries on their new
    // page and turns it to Clear.
    EXPECT_EQ(map.functionButton(fModMap::ClearShow)->text(), "Show");
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);

    map.functionButton(fModMap::ClearShow)->click();
    EXPECT_EQ(selected(map, 9), QStringList({"Div-1", "Div-2", "Val-1"}));
    EXPECT_EQ(map.functionButton(fModMap::ClearShow)->text(), "Clear");
}

TEST_F(ModuleMapWindowTest, InstancesAlreadyOnTheDestinationStayAndAreUnselected) {
    fModMap map(engine, desktop);
    select(map, 0, "Div-1");
    select(map, 5, "Val-1");
    map.functionButton(fModMap::Move)->click();
    // Div-1 moves to page 5, Val-1 is already there and stays, the unselected Div-2 stays on page
    // 0, and nothing is left selected on page 5.
    click(map, 5, 0);
    EXPECT_EQ(div.Recs[0].Page, 5);
    EXPECT_EQ(div.Recs[1].Page, 0);
    EXPECT_EQ(value.Recs[0].Page, 5);
    EXPECT_TRUE(map.pageList(5)->selectedItems().isEmpty());
}

TEST_F(ModuleMapWindowTest, DeleteAsksFirstAndCancelChangesNothing) {
    fModMap map(engine, desktop);
    select(map, 0, "Div-2");
    select(map, 5, "Val-1");
    // Cancel keeps both instances and the selection; the second click, answered OK, deletes both
    // across pages and removes their rows.
    ModalAnswer<QMessageBox> cancel([](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
    map.functionButton(fModMap::Delete)->click();
    EXPECT_TRUE(div.Recs[1].live());
    EXPECT_EQ(selected(map, 0), QStringList({"Div-2"}));

    ModalAnswer<QMessageBox> ok([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    map.functionButton(fModMap::Delete)->click();
    EXPECT_FALSE(div.Recs[1].live());
    EXPECT_FALSE(value.Recs[0].live());
    EXPECT_TRUE(div.Recs[0].live());
    EXPECT_EQ(entries(map, 0), QStringList({"  North-1", "Div-1"}));
    EXPECT_EQ(entries(map, 5), QStringList({"  East-2"}));
}

TEST_F(ModuleMapWindowTest, DisableAndEnableActOnTheSelectedInstances) {
    fModMap map(engine, desktop);
    select(map, 0, "Div-1");
    // A selected heading is ignored: only Div-1 is disabled and Div-2 stays on.
    select(map, 0, "  North-1");
    map.functionButton(fModMap::Disable)->click();
    EXPECT_EQ(div.Recs[0].On, 0);
    EXPECT_EQ(div.Recs[1].On, -1);
    // After Disable the selection is held; ClearShow brings it back so Enable acts on Div-1 again.
    map.functionButton(fModMap::ClearShow)->click();  // the held selection comes back
    map.functionButton(fModMap::Enable)->click();
    EXPECT_EQ(div.Recs[0].On, -1);
}

TEST_F(ModuleMapWindowTest, AHeadingShowsItsPageAndAPageChangeElsewhereMovesTheHighlight) {
    fModMap map(engine, desktop);
    // Clicking the heading of page 5 requests that page and moves the highlight to it.
    click(map, 5, 0);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0][0].toInt(), 5);
    EXPECT_EQ(background(map, 5), QColor(255, 255, 224));

    // The page changes without the map; ShowNewPage moves the highlight to page 12 and drops the
    // selection made before it.
    engine.modLists.CurrentPage = 12;  // the main window changed the page
    select(map, 0, "Div-1");
    map.ShowNewPage();
    EXPECT_EQ(background(map, 12), QColor(255, 255, 224));
    EXPECT_TRUE(map.pageList(0)->selectedItems().isEmpty());
}

TEST_F(ModuleMapWindowTest, WideAndTallShowAllSixteenPages) {
    fModMap map(engine, desktop);
    const QSize narrow = map.size();
    // With Wide and Tall both ticked, all sixteen lists lie inside the window.
    map.wideBox()->setChecked(true);
    map.tallBox()->setChecked(true);
    const QRect window = map.rect();
    for (int page = 0; page < 16; ++page) EXPECT_TRUE(window.contains(map.pageList(page)->geometry())) << page;
    map.wideBox()->setChecked(false);
    map.tallBox()->setChecked(false);
    // Unticked, the window returns to its first size and pages 4 to 15 lie outside it, leaving
    // only pages 0 to 3 visible.
    EXPECT_EQ(map.size(), narrow);
    for (int page = 4; page < 16; ++page) EXPECT_FALSE(map.rect().intersects(map.pageList(page)->geometry())) << page;
}

}  // namespace
}  // namespace veltmark
