/*
 * Checks the arithmetic behind three dialogs: the connect list's column layout, packing a port and
 * channel into a channel slot, and the module status shown for a priority.
 */
#include <gtest/gtest.h>

#include "engine/ChannelSlot.h"
#include "engine/ConnectList.h"
#include "engine/Engine.h"
#include "engine/ModuleStatus.h"

namespace veltmark {
namespace {

TEST(ConnectList, EachColumnHolds24NamesWithOneSpareColumnOfWidth) {
    struct Case {
        int names, columns, listWidth, windowWidth;
    };
    // Names fill columns of 24 and the width counts one spare column at 960 each: 169 names need 8
    // columns, so 9 * 960 = 8640, and the window adds 180.
    const Case cases[] = {
        {159, 7, 7680, 7860}, {168, 7, 7680, 7860}, {169, 8, 8640, 8820}, {1, 1, 1920, 2100}, {800, 34, 33600, 33780},
    };
    for (const Case& c : cases) {
        const ConnectListLayout layout = connectListLayout(c.names, false);
        EXPECT_EQ(layout.columns, c.columns) << c.names;
        EXPECT_EQ(layout.listWidth, c.listWidth) << c.names;
        EXPECT_EQ(layout.windowWidth, c.windowWidth) << c.names;
    }
    // true adds another column: 159 names use 7, so 9 * 960 = 8640.
    EXPECT_EQ(connectListLayout(159, true).listWidth, 8640);
    EXPECT_EQ(connectListLayout(159, true).windowWidth, 8820);
}

TEST(ChannelSlot, PortAndChannelMakeTheSlotAndOutOfRangeSlotsAreClamped) {
    // A slot is port * 16 + channel, both counted from 0: 2 * 16 + 9 = 41; out-of-range slots
    // clamp to 0..63.
    EXPECT_EQ(channelSlot(2, 9), 41);
    EXPECT_EQ(portOf(41), 2);
    EXPECT_EQ(channelOf(41), 9);
    EXPECT_EQ(channelCaption(0), "1 A");
    EXPECT_EQ(channelCaption(63), "16 D");
    const std::pair<int, int> clamped[] = {{-5, 0}, {64, 63}, {1000, 63}, {18, 18}};
    for (auto [slot, expected] : clamped) EXPECT_EQ(clampChannelSlot(slot), expected) << slot;
    EXPECT_EQ(channelCaption(200), "16 D");
    EXPECT_EQ(channelSlot(7, 20), 63);
}

TEST(ModuleStatus, TheDialogShowsTheFirstTwoPassesSwapped) {
    ModuleRecordHead head;
    head.On = -1;
    // Priorities 0 and 1 swap and others pass through; the image is the option plus 1.
    const std::pair<int, int> options[] = {{0, 1}, {1, 0}, {2, 2}, {6, 6}};
    for (auto [priority, option] : options) {
        head.Priority = static_cast<std::int16_t>(priority);
        EXPECT_EQ(currentStatus(head).option, option) << priority;
        EXPECT_EQ(statusImage(head), option + 1) << priority;
    }
    head.On = 0;
    EXPECT_EQ(statusImage(head), 9);
    EXPECT_FALSE(currentStatus(head).enabled);
}

}  // namespace
}  // namespace veltmark
