/*
 * Tests three dialogs through their own entry points. bxc lists source names to connect.
 * fModStatus sets an instance's option and enabled state or asks to remove it. fChannel picks a
 * port and a channel for a slot. Each dialog is answered by ModalAnswer while it is modal, and the
 * test checks what the entry returns.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/GuiTest.h"
#include "gui/bxc.h"
#include "gui/fChannel.h"
#include "gui/fModStatus.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct ConnectWindowTest : ::testing::Test {
    Engine engine;
    test::SumType& div = test::install<test::SumType>(engine, TypeId::Div);

    // Opens the connect window with connectValue as the current row. The result is empty when the
    // window closes without a choice.
    std::optional<bxc::Choice> popUp(int connectValue) {
        return bxc::PopUp(engine, QStringLiteral("Connect: Div-1 Divisor"), connectValue, QPoint(10, 10), nullptr);
    }
};

TEST_F(ConnectWindowTest, OpensOnTheCurrentSourceAndAClickChoosesAName) {
    int selected = -1;
    int count = 0;
    ModalAnswer<bxc> answer([&](bxc& d) {
        selected = d.list()->currentRow();
        count = d.list()->count();
        emit d.list()->itemClicked(d.list()->item(7));
    });
    const std::optional<bxc::Choice> choice = popUp(5);
    EXPECT_EQ(selected, 5);
    // With only system sources, 159 names are listed; creating Div-1 brings the count to 160.
    EXPECT_EQ(count, 159);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->pos, 7);
    EXPECT_EQ(choice->name, engine.modLists.SortedNames[7]);
}

TEST_F(ConnectWindowTest, ClosingTheWindowChoosesNothing) {
    ModalAnswer<bxc> answer([](bxc& d) { d.close(); });
    EXPECT_FALSE(popUp(5));
    EXPECT_TRUE(answer.answered);
}

TEST_F(ConnectWindowTest, NamesThatComeWhileTheWindowIsOpenAppearAtTheirPlace) {
    bool refilled = false;
    QString inserted;
    QString selected;
    ModalAnswer<bxc> answer([&](bxc& d) {
        // Creating an instance from inside the handler adds a name while the window is open, and
        // the list must refill itself.
        div.Create();  // as a Chain's load on the clock thread would
        refilled = QTest::qWaitFor([&] { return d.list()->count() == 160; }, 2000);
        inserted = d.list()->item(3)->text();
        selected = d.list()->currentItem()->text();
        d.close();
    });
    popUp(3);  // "~   0", which the new name pushes down
    EXPECT_TRUE(refilled);
    EXPECT_EQ(inserted, "Div-1");
    // The highlight stays on the same item even though that item has moved down a row.
    EXPECT_EQ(selected, "~   0");
}

TEST(StatusDialog, AnInstanceThatIsOffOffersOnlyToEnableDeleteOrCancel) {
    // The argument is {option, enabled, remove}. Option 1 is shown as "2 = Default", and the
    // enable button offers the opposite of the current state.
    fModStatus on({1, true, false}, QStringLiteral("Div-1"), nullptr);
    EXPECT_EQ(on.windowTitle(), "Set: Div-1");
    EXPECT_EQ(on.option(1)->text(), "2 = Default");
    EXPECT_TRUE(on.option(1)->isChecked());
    EXPECT_EQ(on.enableButton()->text(), "Disable");

    fModStatus off({3, false, false}, QStringLiteral("Div-1"), nullptr);
    EXPECT_TRUE(off.option(3)->isChecked());
    EXPECT_FALSE(off.option(0)->isEnabled());
    EXPECT_EQ(off.enableButton()->text(), "Enable");
}

TEST(StatusDialog, EachChoiceClosesItAndComesBackAlone) {
    struct Case {
        std::function<void(fModStatus&)> press;
        std::optional<ModuleStatus> expected;
    };
    // Enable flips enabled, Delete sets remove, Cancel returns nothing, and closing the window
    // returns the status unchanged.
    const Case cases[] = {
        {[](fModStatus& d) { d.option(6)->click(); }, ModuleStatus{6, true, false}},
        {[](fModStatus& d) { d.enableButton()->click(); }, ModuleStatus{2, false, false}},
        {[](fModStatus& d) { d.deleteButton()->click(); }, ModuleStatus{2, true, true}},
        {[](fModStatus& d) { d.cancelButton()->click(); }, std::nullopt},
        {[](fModStatus& d) { d.close(); }, ModuleStatus{2, true, false}},
    };
    for (const Case& c : cases) {
        ModalAnswer<fModStatus> answer(c.press);
        const std::optional<ModuleStatus> got = fModStatus::ask({2, true, false}, QStringLiteral("Div-1"), {}, nullptr);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        EXPECT_EQ(got->option, c.expected->option);
        EXPECT_EQ(got->enabled, c.expected->enabled);
        EXPECT_EQ(got->remove, c.expected->remove);
    }
}

TEST(ChannelDialog, OpensOnTheSlotsPortAndChannelClampingSlotsOutOfRange) {
    // The slot is port * 16 + channel, so 18 is port 1, channel 2, and 63 is port 3, channel 15.
    // Out of range, 99 and -4 clamp to 63 and 0.
    const std::tuple<int, int, int> cases[] = {{0, 0, 0}, {63, 3, 15}, {18, 1, 2}, {99, 3, 15}, {-4, 0, 0}};
    for (auto [slot, port, channel] : cases) {
        fChannel d(slot, QStringLiteral("Voice-1"), nullptr);
        EXPECT_TRUE(d.portOption(port)->isChecked()) << slot;
        EXPECT_TRUE(d.channelOption(channel)->isChecked()) << slot;
    }
}

TEST(ChannelDialog, OkReturnsTheChosenSlotAndCancelOrCloseNothing) {
    struct Case {
        std::function<void(fChannel&)> press;
        std::optional<std::int16_t> expected;
    };
    // Port 2 and channel 9 give 2 * 16 + 9 = 41. Cancel returns nothing even after the port was
    // changed.
    const Case cases[] = {
        {[](fChannel& d) { d.okButton()->click(); }, 18},
        {[](fChannel& d) {
             d.portOption(2)->click();
             d.channelOption(9)->click();
             d.okButton()->click();
         },
         41},
        {[](fChannel& d) {
             d.portOption(3)->click();
             d.cancelButton()->click();
         },
         std::nullopt},
        {[](fChannel& d) { d.close(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        ModalAnswer<fChannel> answer(c.press);
        EXPECT_EQ(fChannel::ask(18, QStringLiteral("Voice-1"), {}, nullptr), c.expected);
    }
}

}  // namespace
}  // namespace veltmark
