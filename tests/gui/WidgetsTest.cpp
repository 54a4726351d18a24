/*
 * Exercises three widgets on their own, with no engine: the Knob's press and drag reading,
 * ValueBox's handling of typed text, and LampRow's width and lit lamp.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "gui/GuiTest.h"
#include "gui/widgets/Knob.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark {
namespace {

using test::sendMouse;

TEST(Knob, APressReadsTheDialUnderTheMouseAndADragFollowsIt) {
    Knob knob(nullptr);
    QSignalSpy turned(&knob, &Knob::valueChanged);
    // A press right of centre reads 95 and a drag straight above reads 64. With Shift held a drag
    // leaves the value alone.
    sendMouse(&knob, QEvent::MouseButtonPress, QPointF(23, 11.5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(knob.value(), 95);
    sendMouse(&knob, QEvent::MouseMove, QPointF(11.5, -40), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(knob.value(), 64);
    sendMouse(&knob, QEvent::MouseMove, QPointF(-40, 11.5), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(knob.value(), 64);  // Shift held: no turning
    // Only the two mouse readings emit valueChanged; setValue emits nothing.
    ASSERT_EQ(turned.size(), 2);
    EXPECT_EQ(turned[1][0].toInt(), 64);
    knob.setValue(10);
    EXPECT_EQ(turned.size(), 2);
}

TEST(ValueBox, TypedTextIsTakenAsAValueAtOnce) {
    ValueBox box(nullptr, ValueBox::Mode::Edit);
    QSignalSpy edited(&box, &ValueBox::valueEdited);
    // Each typed key is read at once, so 200 ends as 127 and "x" as 0.
    QTest::keyClicks(&box, "200");
    EXPECT_EQ(box.text(), "127");
    EXPECT_EQ(box.value(), 127);
    box.clear();
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.text(), "0");
    EXPECT_EQ(edited.last()[0].toInt(), 0);
    // setValue does not emit valueEdited, so the last edit still reads 0.
    box.setValue(42);
    EXPECT_EQ(box.text(), "42");
    EXPECT_EQ(edited.last()[0].toInt(), 0);
}

TEST(LampRow, LightsAtMostOneLamp) {
    LampRow row(nullptr, 8, 23, QSize(8, 7));
    // Eight lamps 23 pixels apart, each 8 pixels wide, make 7 * 23 + 8 = 169 pixels.
    EXPECT_EQ(row.width(), 7 * 23 + 8);
    row.setLit(3);
    EXPECT_EQ(row.lit(), 3);
    // Index 8 lies past the last lamp, so no lamp is lit and lit() reads -1.
    row.setLit(8);
    EXPECT_EQ(row.lit(), -1);
}

}  // namespace
}  // namespace veltmark
