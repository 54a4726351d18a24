/*
 * Checks the value modules' panels (knob value, bars, number, T127 step, notes, button and strobe)
 * and the label dialogs they open. Each case creates a module through the clock panel fixture and
 * drives the panel's widgets with synthetic mouse events or pastes. It then reads the instance's
 * output and fields. Right clicks open a label dialog answered by ModalAnswer: OK writes limit,
 * tip and face back to the instance, while Cancel leaves them as they were. A last case checks the
 * conversion between stored colour integers and QColor.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/widgets/Knob.h"
#include "gui/widgets/UpDown.h"
#include "gui/widgets/ValueBox.h"
#include "modules/values/ValuesCatalog.h"
#include "modules/values/frmBar.h"
#include "modules/values/frmBtnLabel.h"
#include "modules/values/frmButton.h"
#include "modules/values/frmLabelParts.h"
#include "modules/values/frmNotes.h"
#include "modules/values/frmNumber.h"
#include "modules/values/frmStrobe.h"
#include "modules/values/frmT127.h"
#include "modules/values/frmValLabel.h"
#include "modules/values/frmValue.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::sendMouse;

struct ValuePanelsTest : test::ClockPanelFixture {
    // Creates one more instance of the type and returns the newest, the one at index slotCount() -
    // 1.
    template <class Type>
    auto& make(TypeId id) {
        type<Type>(id).Create();
        return *type<Type>(id).at(type<Type>(id).slotCount() - 1);
    }
    // Press and release at the widget's horizontal centre, 2 pixels from the top, with the same
    // modifiers on both events.
    void press(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        sendMouse(w, QEvent::MouseButtonPress, QPointF(w->width() / 2.0, 2), button, button, modifiers);
        sendMouse(w, QEvent::MouseButtonRelease, QPointF(w->width() / 2.0, 2), button, Qt::NoButton, modifiers);
    }
    // Replaces the text of a box as a paste does, which the box then reads as typed.
    static void paste(QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->selectAll();
        box->paste();
    }
};

TEST_F(ValuePanelsTest, ModifierClicksOnTheKnobGiveTheEndsAndTheMiddleOfTheLimit) {
    ValueInstance& value = make<Value>(TypeId::Value);
    // Gives the value a limit of 100, so the modifier clicks below have ends 0 and 100 and a
    // middle of 50.
    value.applyLabel({"", 100, {}, 0});
    auto& panel = this->panel<frmValue>(TypeId::Value);
    EXPECT_EQ(panel.nameLabel()->text(), "V-1");
    const struct {
        Qt::KeyboardModifier modifier;
        int output;
    } clicks[] = {{Qt::ShiftModifier, 100}, {Qt::ControlModifier, 0}, {Qt::AltModifier, 50}, {Qt::ShiftModifier, 100}};
    for (const auto& c : clicks) {
        press(panel.knob(), Qt::LeftButton, c.modifier);
        EXPECT_EQ(value.output(), c.output) << c.modifier;
    }
    panel.refresh();
    // With the output at its limit of 100 the knob reads 127, so the knob is scaled to the limit
    // rather than showing the raw output.
    EXPECT_EQ(panel.knob()->value(), 127);
}

TEST_F(ValuePanelsTest, ARightClickOnABarOpensItsLabelDialogWhoseLimitMovesTheSlider) {
    BarInstance& bar = make<Bar>(TypeId::Bar);
    auto& panel = this->panel<frmBar>(TypeId::Bar);
    EXPECT_EQ(panel.nameLabel()->text(), "01");
    // Setting the slider alone sends 100, within the default limit of 127.
    panel.slider()->setValue(100);
    EXPECT_EQ(bar.output(), 100);

    ModalAnswer<frmValLabel> answer([&](frmValLabel& d) {
        EXPECT_EQ(d.windowTitle(), " Bar-1");
        EXPECT_EQ(d.labelBox()->text(), "Right click to change label & limit, or to delete");
        EXPECT_EQ(d.limitBox()->text(), "127");
        EXPECT_FALSE(d.colourSquare()->isHidden());
        EXPECT_FALSE(d.deleteButton()->isHidden());
        // Pasted, so the limit box reads it as typed text.
        paste(d.limitBox(), "50");
        d.labelBox()->setText("Pan");
        d.okButton()->click();
    });
    press(panel.slider(), Qt::RightButton);
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(bar.Limit, 50);
    // Lowering the limit to 50 pulls the output, the slider value and the slider maximum down from
    // 100 to 50.
    EXPECT_EQ(bar.output(), 50);
    EXPECT_EQ(panel.slider()->value(), 50);
    EXPECT_EQ(panel.slider()->maximum(), 50);
    EXPECT_EQ(panel.slider()->toolTip(), "Pan");
    EXPECT_EQ(bar.rec().Name, "`000000328000000DPan");

    ModalAnswer<frmValLabel> cancelled([&](frmValLabel& d) {
        paste(d.limitBox(), "20");
        d.labelBox()->setText("changed");
        d.cancelButton()->click();
    });
    press(panel.slider(), Qt::RightButton);
    EXPECT_TRUE(cancelled.answered);
    EXPECT_EQ(bar.Limit, 50) << "Cancel keeps the limit typed before it";
    // The tip also stays "Pan" although "changed" was typed before Cancel.
    EXPECT_EQ(bar.Tip, "Pan");

    ModalAnswer<frmValLabel> removed([&](frmValLabel& d) { d.deleteButton()->click(); });
    press(panel.slider(), Qt::RightButton);
    EXPECT_TRUE(removed.answered);
    EXPECT_FALSE(type<Bar>(TypeId::Bar).Recs[0].live());
    // Deleting frees the record and drops "Bar-1" from the sorted list, where findSorted returns a
    // negative index.
    EXPECT_LT(lists.findSorted("Bar-1"), 0);
}

TEST_F(ValuePanelsTest, TheLimitBoxTakesNumbersAtOnceAndPutsTheLastValidLimitBackForTheRest) {
    // Built directly with no flags, so the colour square and the delete button are hidden.
    frmValLabel dialog({QStringLiteral(" Value-1"), {"tip", 40, {}, 0}}, nullptr);
    QLineEdit* box = dialog.limitBox();
    EXPECT_TRUE(dialog.colourSquare()->isHidden());
    EXPECT_TRUE(dialog.deleteButton()->isHidden());
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"200", "127"}, {"0", "1"}, {"-5", "1"}, {"12.5", "12"}, {"12.6", "13"}, {"abc", "13"}, {"", "13"}};
    for (const auto& c : cases) {
        paste(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result().Label.Limit, 13);
    EXPECT_EQ(dialog.result().Label.Tip, "tip");

    // The Strobe form opens with its face "64" in the limit box, which takes up to 8 characters.
    frmValLabel face({QStringLiteral(" Strobe-1"), {"", 127, "64", 0}, true, true, true}, nullptr);
    EXPECT_EQ(face.limitBox()->text(), "64");
    EXPECT_EQ(face.limitBox()->maxLength(), 8);
    // The box keeps only the first 8 characters, "Hit 1234", which is stored as the face while the
    // limit stays 127.
    paste(face.limitBox(), "Hit 1234 more");
    face.okButton()->click();
    EXPECT_EQ(face.result().Label.Face, "Hit 1234");
    EXPECT_EQ(face.result().Label.Limit, 127);
}

TEST_F(ValuePanelsTest, NumberShowsItsInstanceAndValueAndStepsWithinTheLimit) {
    // Twelve instances, so the one at index 11 labels itself as number 12.
    for (int i = 0; i < 12; ++i) make<Number>(TypeId::Number);
    NumberInstance& number = *type<Number>(TypeId::Number).at(11);
    number.setValue(7);
    auto& panel = this->panel<frmNumber>(TypeId::Number, 11);
    EXPECT_EQ(panel.valueLabel()->text(), "12:   7");
    // With the limit lowered to 8, two up steps from 7 stop at 8.
    number.applyLabel({"", 8, {}, 0});
    panel.refresh();
    press(panel.upDown(), Qt::LeftButton);
    press(panel.upDown(), Qt::LeftButton);
    EXPECT_EQ(number.output(), 8);
    EXPECT_EQ(panel.valueLabel()->text(), "12:   8");
}

TEST_F(ValuePanelsTest, TheStepBoxClampsNumbersAndLeavesOtherTextWithTheStep) {
    T127Instance& t = make<T127>(TypeId::T127);
    auto& panel = this->panel<frmT127>(TypeId::T127);
    EXPECT_EQ(panel.nameLabel()->text(), "T-1");
    ValueBox* box = panel.stepBox();
    const struct {
        const char* typed;
        const char* shown;
        int step;
    } cases[] = {{"200", "127", 127}, {"-5", "0", 0}, {"12", "12", 12}, {"ab", "ab", 12}};
    for (const auto& c : cases) {
        paste(box, QString::fromLatin1(c.typed));
        panel.refresh();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(t.Step, c.step) << c.typed;
    }
}

TEST_F(ValuePanelsTest, TheNinthBarAndVBarShowTheirNumberInTwoDigits) {
    // Nine of each, so index 8 is the ninth and shows "09".
    for (int i = 0; i < 9; ++i) {
        make<Bar>(TypeId::Bar);
        make<VBar>(TypeId::VBar);
    }
    EXPECT_EQ(this->panel<frmBar>(TypeId::Bar, 8).nameLabel()->text(), "09");
    auto& vbar = this->panel<frmBar>(TypeId::VBar, 8);
    EXPECT_EQ(vbar.nameLabel()->text(), "09");
    EXPECT_EQ(vbar.slider()->orientation(), Qt::Vertical);
}

TEST_F(ValuePanelsTest, TheNoteMenuSendsTheChosenRow) {
    NotesInstance& note = make<Notes>(TypeId::Notes);
    auto& panel = this->panel<frmNotes>(TypeId::Notes);
    // 31 rows; the default "  8th" row sends 12, and row 30 sends 126.
    EXPECT_EQ(panel.menu()->count(), 31);
    EXPECT_EQ(panel.menu()->currentText(), "  8th");
    EXPECT_EQ(panel.outBox()->text(), "12");
    panel.menu()->setCurrentIndex(30);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand.
    emit panel.menu()->activated(30);
    EXPECT_EQ(note.output(), 126);
    EXPECT_EQ(panel.outBox()->text(), "126");
}

TEST_F(ValuePanelsTest, TheButtonTogglesOnLeftClicksAndEditsItsValuesInItsOwnDialog) {
    ButtonInstance& button = make<Button>(TypeId::Button);
    auto& panel = this->panel<frmButton>(TypeId::Button);
    EXPECT_EQ(panel.nameLabel()->text(), "B-1");
    EXPECT_EQ(panel.button()->text(), "0");
    // A left click toggles the button from 0 to its on value of 127.
    QTest::mouseClick(panel.button(), Qt::LeftButton);
    EXPECT_EQ(button.output(), 127);
    EXPECT_EQ(panel.button()->text(), "127");
    EXPECT_TRUE(panel.button()->isChecked());
    press(panel.button(), Qt::MiddleButton);
    EXPECT_EQ(button.output(), 127) << "a middle click does nothing";

    ModalAnswer<frmBtnLabel> answer([&](frmBtnLabel& d) {
        EXPECT_EQ(d.windowTitle(), "Button 1");
        EXPECT_EQ(d.onBox()->text(), "127");
        EXPECT_FALSE(d.deleteButton()->isHidden());
        // The on box clamps 200 to 127 as typed. The off box turns the non-number "x" into 0. OK
        // then sends the new on value 90, since the button is on.
        paste(d.onBox(), "200");
        EXPECT_EQ(d.onBox()->text(), "127");
        paste(d.onBox(), "90");
        paste(d.offBox(), "x");
        EXPECT_EQ(d.offBox()->text(), "0");
        d.okButton()->click();
    });
    press(panel.button(), Qt::RightButton);
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(button.output(), 90);
    EXPECT_EQ(panel.button()->text(), "90");
}

TEST_F(ValuePanelsTest, TheStrobeArmsOnAPressAndOpensItsFaceDialogOnAnyOtherButton) {
    StrobeInstance& strobe = make<Strobe>(TypeId::Strobe);
    auto& panel = this->panel<frmStrobe>(TypeId::Strobe);
    EXPECT_EQ(panel.nameLabel()->text(), "Strb-1");
    // A left click only arms the pulse; the output changes on a clock tick.
    QTest::mouseClick(panel.button(), Qt::LeftButton);
    EXPECT_EQ(strobe.PulseState, StrobeInstance::kArmed);

    ModalAnswer<frmValLabel> answer([&](frmValLabel& d) {
        EXPECT_EQ(d.windowTitle(), " Strobe-1");
        // The face is set as plain text here, and the button caption and the pulse output then use
        // 64.
        d.limitBox()->setText("64");
        d.okButton()->click();
    });
    press(panel.button(), Qt::MiddleButton);
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(panel.button()->text(), "64");
    lists.ClockTick();
    EXPECT_EQ(strobe.output(), 64);
}

TEST(ValueColours, SystemColoursComeFromThePaletteAndOthersFromTheirBytes) {
    // Non-system values keep red in the low byte, so 0x00336699 shows as red 0x99, green 0x66,
    // blue 0x33, and storing that colour gives the same integer back.
    EXPECT_EQ(shownColour(0x00336699), QColor(0x99, 0x66, 0x33));
    // A value with the high bit set is taken from the application palette, here its Highlight
    // colour.
    EXPECT_EQ(shownColour(static_cast<std::int32_t>(0x8000000DU)), QApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(storedColour(QColor(0x99, 0x66, 0x33)), 0x00336699);
}

}  // namespace
}  // namespace veltmark
