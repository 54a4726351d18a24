/*
 * Drives the fill editor for a 16-stage Step module with synthetic mouse, focus and dialog events
 * and checks the values it writes into the shared fill state and the stage values. The fixture
 * makes one Step16 instance whose stages hold 10 to 25, with input 0 on "Val-1", so playing()
 * selects a stage through that input and reads the output after a tick. open() copies the panel's
 * fill button: openFill hands the values to the fill state, then the dialog takes them back as it
 * is built. Tests that go through openFillEditor arrange the dialog's actions beforehand with
 * whenModalShows, because the editor runs modally.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "gui/Desktop.h"
#include "gui/EngineBridge.h"
#include "gui/GuiTestSupport.h"
#include "gui/fill/FillDialog.h"
#include "gui/fill/FillEditor.h"
#include "gui/fill/FillKnobStrip.h"
#include "gui/fill/fHSort.h"
#include "modules/steps/Step.h"
#include "support/ModuleFixture.h"

namespace veltmark {
namespace {

// The slider picture is 176 pixels high, its base line 174 pixels down; 16 sliders share its width.
constexpr int kTopY = 0;       // value 127
// With the picture 176 pixels high and its base line at 174, the middle row gives 64, half of 127
// rounded.
constexpr int kMiddleY = 86;   // value 64
constexpr int kBaseY = 174;    // value 0
// Each knob takes a 40-pixel square in the strip, placed left to right.
constexpr int kKnobPixels = 40;

void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The global position is mapped from the widget, so a handler that reads global coordinates
    // sees the same point.
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(w, &event);
}

// A press at `from`, moves to each point of `to`, and the release, with one button held.
void drag(QWidget* w, Qt::MouseButton button, QPointF from, std::initializer_list<QPointF> to,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    send(w, QEvent::MouseButtonPress, from, button, button, modifiers);
    for (QPointF p : to) send(w, QEvent::MouseMove, p, Qt::NoButton, button, modifiers);
    // The release comes at the last move point, or at the press point when there are no moves.
    send(w, QEvent::MouseButtonRelease, to.size() ? *(to.end() - 1) : from, button, Qt::NoButton, modifiers);
}

QPointF stageAt(const QWidget* sliders, int stage, int y) {
    const double width = sliders->width() / 16.0;
    // The centre of the stage's column, one sixteenth of the slider widget's width.
    return QPointF(stage * width + width / 2, y);
}
QPointF knobCentre(int knob) { return QPointF(knob * kKnobPixels + kKnobPixels / 2.0, kKnobPixels / 2.0); }

struct FillEditorTest : test::ModuleFixture {
    QApplication& app = test::qtApp();
    UpdateSeq& seq = engine.updateSeq;
    Desktop desktop{engine};
    // Declared after desktop, so the Step instance exists as soon as a test body starts.
    StepInstance<16>& step = makeStep();

    StepInstance<16>& makeStep() {
        Step<16>& t = type<Step<16>>(TypeId::Step16);
        t.Create();
        auto& s = *t.at(0);
        for (int k = 0; k < 16; ++k) s.setStageValue(k, std::to_string(10 + k));
        // Input 0 takes its value from the "Val-1" source, which drive() sets, so that value picks
        // the stage that plays.
        s.connectInput(0, pos("Val-1"));
        return s;
    }
    // What the panel's fill button does, with the editor shown without waiting.
    std::unique_ptr<FillDialog> open() {
        // openFill runs before the dialog is built, as the dialog's constructor takes the
        // handed-over values back.
        step.openFill();
        auto d = std::make_unique<FillDialog>(engine, nullptr, QStringLiteral("Fill: Step16-1"));
        d->show();
        return d;
    }
    int playing(int stage) {
        // The stage number is driven in as the value source, and the tick makes the Step output
        // that stage's value.
        drive(static_cast<std::uint8_t>(stage));
        lists.ClockTick();
        return step.output();
    }
    template <class W>
    static W* child(QWidget* d, const char* name) {
        // Reports a missing name as a test failure and still returns the null pointer.
        W* w = d->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(FillEditorTest, OpeningHandsTheValuesBackOnceAndStartsTheFieldsFromTheOpener) {
    // Slot 40 lies past the sixteen stages, so opening leaves it as it was.
    seq.FillBuffer[40] = 99;
    step.openFill();
    // Opening hands back 10 + 2 = 12 from the values handed over.
    step.StageValues[2] = 1;  // changed after the hand-over: the opening hand-back puts it right
    FillDialog d(engine, nullptr, QStringLiteral("Fill: Step16-1"));
    EXPECT_EQ(step.StageValues[2], 12);
    EXPECT_EQ(seq.FillStart, 0);
    EXPECT_EQ(seq.FillEnd, 15);
    EXPECT_EQ(seq.FillHigh, 127);
    // With no scale handed over, the scale and high limit start at 127, and start and end span
    // stages 0 to 15.
    EXPECT_EQ(seq.FillScale, 127);
    EXPECT_TRUE(seq.FillRestoreOnExit);
    // The value field starts from stage 0's 10.
    EXPECT_EQ(child<QSpinBox>(&d, "lblVal")->value(), 10);
    EXPECT_EQ(seq.FillBuffer[40], 99);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Fill: Step16-1"));
}

TEST_F(FillEditorTest, AStep16PlaysEachDraggedValueAtTheNextTick) {
    test::whenModalShows([&](QWidget* modal) {
        QWidget* sliders = child<QWidget>(modal, "iSliders");
        // The left button keeps to the stage it pressed, wherever the mouse goes.
        drag(sliders, Qt::LeftButton, stageAt(sliders, 3, kMiddleY), {stageAt(sliders, 5, kTopY)});
        EXPECT_EQ(playing(3), 127);
        EXPECT_EQ(playing(5), 15);
        // The right button sets every stage it crosses.
        drag(sliders, Qt::RightButton, stageAt(sliders, 6, kMiddleY), {stageAt(sliders, 7, kBaseY), stageAt(sliders, 8, kBaseY)});
        EXPECT_EQ(playing(6), 64);
        EXPECT_EQ(playing(8), 0);
        EXPECT_EQ(seq.Undo.UndoCount, 2);  // one step a press
        // Command0 is the OK button.
        child<QPushButton>(modal, "Command0")->click();
    });
    openFillEditor(desktop, TypeId::Step16, 0, QStringLiteral("Step16-1"));
    // Closing clears the Step16 pending-fill flag, and FillScale is left at 0.
    EXPECT_FALSE(seq.FillPending[fillSlot(TypeId::Step16)]);
    EXPECT_EQ(step.StageValues[3], 127);  // "OK" keeps the edits
    EXPECT_EQ(seq.FillScale, 0);
    EXPECT_EQ(seq.Undo.UndoCount, 3);  // the values at closing are a step too
}

TEST_F(FillEditorTest, CancelAndTheCloseBoxHandBackTheOpeningValues) {
    const struct {
        const char* how;
        bool keeps;
        void (*close)(FillDialog&);
    } cases[] = {
        {"OK", true, [](FillDialog& d) { d.Command_Click(0); }},
        {"Cancel", false, [](FillDialog& d) { d.Command_Click(13); }},
        {"close box", false, [](FillDialog& d) { d.close(); }},
    };
    for (const auto& c : cases) {
        step.setStageValue(0, "10");
        auto d = open();
        // Command 19 is Erase and sets stage 0 to 0; command 0 is OK and 13 is Cancel.
        d->Command_Click(19);  // Erase
        EXPECT_EQ(step.StageValues[0], 0) << c.how;
        const int undo = seq.Undo.UndoCount;
        // Each close adds one undo step, whether the edits are kept or not.
        c.close(*d);
        // Only OK keeps the erased 0; Cancel and the close box restore 10 and leave
        // FillRestoreOnExit set.
        EXPECT_EQ(step.StageValues[0], c.keeps ? 0 : 10) << c.how;
        EXPECT_EQ(seq.FillRestoreOnExit, !c.keeps) << c.how;
        EXPECT_EQ(seq.Undo.UndoCount, undo + 1) << c.how;
        // closeFill ends this opening before the next case calls openFill again.
        step.closeFill();
    }
}

TEST_F(FillEditorTest, KnobsSetStartEndLowAndHighAtReleaseAndTheScaleAtOnce) {
    auto d = open();
    auto* knobs = child<FillKnobStrip>(d.get(), "iKnobs");
    const auto click = [&](int knob, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        send(knobs, QEvent::MouseButtonPress, knobCentre(knob), button, button, modifiers);
        send(knobs, QEvent::MouseButtonRelease, knobCentre(knob), button, Qt::NoButton, modifiers);
    };
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int low;
    } lowClicks[] = {{Qt::LeftButton, Qt::ControlModifier, 0}, {Qt::LeftButton, Qt::ShiftModifier, 127},
                     {Qt::LeftButton, Qt::AltModifier, 64}, {Qt::RightButton, Qt::NoModifier, 0}};
    for (const auto& c : lowClicks) {
        click(2, c.button, c.modifiers);
        EXPECT_EQ(seq.FillLow, c.low);
        EXPECT_EQ(knobs->shownValue(2), c.low);
    }

    // The start moves only at release, so 64 and 15 are swapped before they are stored.
    click(0, Qt::LeftButton, Qt::AltModifier);  // Start 64, past End 15: the two change places
    EXPECT_EQ(seq.FillStart, 15);
    EXPECT_EQ(seq.FillEnd, 64);
    EXPECT_EQ(knobs->shownValue(1), 64);

    const QPointF scale = knobCentre(4);
    // A 15-pixel drag straight up from the scale knob's centre gives 64, and the high limit
    // follows at once.
    drag(knobs, Qt::LeftButton, scale, {scale + QPointF(0, -15)});  // straight up: 64
    EXPECT_EQ(seq.FillScale, 64);
    EXPECT_EQ(seq.FillHigh, 64);
    drag(knobs, Qt::LeftButton, scale, {scale + QPointF(-0.3, 18)});  // just left of straight down: 0
    // Just left of straight down sets FillScale and High to 127 while the scale knob reads 0.
    EXPECT_EQ(seq.FillScale, 127);
    EXPECT_EQ(seq.FillHigh, 127);
    EXPECT_EQ(knobs->shownValue(4), 0);
    EXPECT_EQ(knobs->shownValue(3), 127);
}

TEST_F(FillEditorTest, ASmallerScaleFillsThePictureAndValuesAboveItAreReachedAboveThePicture) {
    seq.FillScale = 100;  // as a slider sequencer hands over its scale limit
    auto d = open();
    // The handed-over scale of 100 becomes the high limit when the editor opens.
    EXPECT_EQ(seq.FillHigh, 100);
    QWidget* sliders = child<QWidget>(d.get(), "iSliders");
    // The picture's top row now means 100, and a point 60 pixels above the picture reaches 127.
    drag(sliders, Qt::RightButton, stageAt(sliders, 0, kTopY), {stageAt(sliders, 1, -60)});
    EXPECT_EQ(step.StageValues[0], 100);
    EXPECT_EQ(step.StageValues[1], 127);
}

TEST_F(FillEditorTest, KeyboardClicksEnterNotesAndStepToTheNextStage) {
    auto d = open();
    child<QCheckBox>(d.get(), "chkKeybd")->click();
    EXPECT_TRUE(seq.FillKeyboardShown);
    // With offset 2 the lowest C enters 24, twelve per step of the offset, and D enters 26; entry
    // starts at stage 2.
    child<QSpinBox>(d.get(), "UpDown1")->setValue(2);
    child<QSpinBox>(d.get(), "lblNum")->setValue(2);
    QWidget* keys = child<QWidget>(d.get(), "Picture1");
    for (QPointF at : {QPointF(2, 50), QPointF(14, 50), QPointF(3, 10)}) {  // lowest C, D, and C# above
        send(keys, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(keys, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_EQ(step.StageValues[2], 24);
    EXPECT_EQ(step.StageValues[3], 26);
    EXPECT_EQ(step.StageValues[4], 24);
    // Each key click writes the current stage and moves one on, so three clicks from stage 2 leave
    // stage 5 shown.
    EXPECT_EQ(child<QSpinBox>(d.get(), "lblNum")->value(), 5);

    child<QSpinBox>(d.get(), "UpDown1")->setValue(5);
    child<QSpinBox>(d.get(), "lblNum")->setValue(15);
    send(keys, QEvent::MouseButtonPress, QPointF(504, 50), Qt::LeftButton, Qt::LeftButton);
    // With offset 5 the key at x 504 is above 127 and is held to 127.
    EXPECT_EQ(step.StageValues[15], 127);  // the highest keys at offset 5 are past 127
    EXPECT_EQ(child<QSpinBox>(d.get(), "lblNum")->value(), 15);  // the last stage shown stays
}

TEST_F(FillEditorTest, TheShiftSliderRotatesAll128ValuesAndSpringsBack) {
    seq.FillBuffer[127] = 77;
    auto d = open();
    QWidget* shift = child<QWidget>(d.get(), "GSlider1");
    const QPointF middle(shift->width() / 2.0, 9);
    // One value step of the slider is its width less 14 pixels divided by 254, the travel for -127
    // to +127.
    const double step1 = (shift->width() - 14) / 254.0;
    drag(shift, Qt::LeftButton, middle, {middle + QPointF(step1, 0)});
    // A shift of +1 rotates all 128 buffer values: slot 127's 77 wraps to slot 0, and slot 0's 10
    // moves to slot 1.
    EXPECT_EQ(seq.FillBuffer[0], 77);
    EXPECT_EQ(seq.FillBuffer[1], 10);
    // Stage 15 now holds the old stage 14 value, 10 + 14 = 24.
    EXPECT_EQ(step.StageValues[15], 24);
    // The slider springs back to the middle, so a second drag starts from 0; -127 is the same as
    // +1 modulo 128.
    drag(shift, Qt::LeftButton, middle, {middle + QPointF(-127 * step1, 0)});  // -127 is +1 as well
    EXPECT_EQ(seq.FillBuffer[2], 10);
    // Each shift drag is one undo step.
    EXPECT_EQ(seq.Undo.UndoCount, 2);
}

TEST_F(FillEditorTest, ABufferClickIsOneUndoStepAndADoubleClickMergesIntoItsZeros) {
    auto d = open();
    QWidget* b = child<QWidget>(d.get(), "FillSet1");
    const QPointF at(5, 5);
    send(b, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(b, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(step.StageValues[0], 0);  // buffer B starts empty
    // Command 12 undoes the buffer switch: stage 0 is 10 again and buffer A is checked.
    d->Command_Click(12);
    EXPECT_EQ(step.StageValues[0], 10);
    EXPECT_TRUE(child<QRadioButton>(d.get(), "FillSet0")->isChecked());
    // Command 16 redoes it, making buffer B current again.
    d->Command_Click(16);
    EXPECT_EQ(seq.Undo.CurrentFillSet, 1);
    EXPECT_TRUE(child<QRadioButton>(d.get(), "FillSet1")->isChecked());

    // Only the live values are changed; B's stored copy still holds 0 at slot 0.
    seq.FillBuffer[0] = 5;  // an edit in B; the stored buffer still holds 0 there
    QWidget* c = child<QWidget>(d.get(), "FillSet2");
    send(c, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(c, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // The double click follows a single click, so C is current and B becomes the previous set
    // before the merge.
    send(c, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    send(c, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(seq.Undo.CurrentFillSet, 2);
    EXPECT_EQ(seq.Undo.PreviousFillSet, 1);
    // C's zeros take B's live values: slot 0 gets the edited 5 and slot 1 stays 0, which is all B
    // holds there.
    EXPECT_EQ(step.StageValues[0], 5);  // C's zeros took B's values
    EXPECT_EQ(step.StageValues[1], 0);
}

TEST_F(FillEditorTest, ReZeroPutsBackTheZerosTheLastCommandFilled) {
    step.setStageValue(1, "0");
    auto d = open();
    // With the low limit at 5, Add lifts the zero stage 1 to 5.
    seq.FillLow = 5;
    d->Command_Click(3);  // Add
    EXPECT_EQ(step.StageValues[1], 5);
    // Command 28 is ReZero: stage 1, which Add filled from zero, goes back to 0, and stage 0 keeps
    // its 10 + 5 = 15.
    d->Command_Click(28);
    EXPECT_EQ(step.StageValues[1], 0);
    EXPECT_EQ(step.StageValues[0], 15);
    d->Command_Click(12);  // ReZero is one step of its own
    EXPECT_EQ(step.StageValues[1], 5);
}

TEST_F(FillEditorTest, LoadReadsFromTheChosenSequenceAndShiftClicksUseTheClipboard) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.seq"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each byte holds the low eight bits of its position, so byte 261 holds 5.
        QByteArray bytes(400, 0);
        for (int i = 0; i < 400; ++i) bytes[i] = static_cast<char>(i);
        f.write(bytes);
    }
    auto d = open();
    // Low 2 and high 5 pick sequence 2 and its value 5 as the place to read from.
    seq.FillLow = 2;
    seq.FillHigh = 5;
    child<QCheckBox>(d.get(), "chkAppend")->setChecked(true);
    test::whenModalShows([&](QWidget* modal) {
        // The name typed in full: selectFile() leaves a focused name box alone, which timing decides.
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(name, nullptr);
        if (name) name->setText(path);
        static_cast<QDialog*>(modal)->accept();
    });
    QTest::mouseClick(child<QPushButton>(d.get(), "bLoad"), Qt::LeftButton);
    EXPECT_EQ(step.StageValues[0], 261 & 127);  // sequence 2 from its value 5 on
    // The length label shows 128 after loading.
    EXPECT_EQ(child<QLabel>(d.get(), "Label1")->text(), QStringLiteral("128"));

    QTest::mouseClick(child<QPushButton>(d.get(), "bSave"), Qt::LeftButton, Qt::ShiftModifier);
    // Shift-click on Save copies the values to the clipboard as 128 characters.
    EXPECT_EQ(QApplication::clipboard()->text().size(), 128);
    d->Command_Click(19);  // Erase
    // Shift-click on Load reads them back after Erase, restoring stage 0.
    QTest::mouseClick(child<QPushButton>(d.get(), "bLoad"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(step.StageValues[0], 261 & 127);
}

TEST_F(FillEditorTest, HSortSortsByTheCurrentKeyAndCtrlClickOpensTheKeyTable) {
    for (int k = 0; k < 4; ++k) step.setStageValue(k, std::to_string(std::array{62, 60, 67, 72}[k]));
    auto d = open();
    // The fill end is set to 3, so the sort covers only the first four stages.
    seq.FillEnd = 3;
    QPushButton* hsort = child<QPushButton>(d.get(), "bHSort");
    QTest::mouseClick(hsort, Qt::LeftButton);
    EXPECT_EQ(step.StageValues[0], 60);
    EXPECT_EQ(step.StageValues[1], 72);
    EXPECT_EQ(step.StageValues[2], 67);
    EXPECT_EQ(step.StageValues[3], 62);

    bool shown = false;
    test::whenModalShows([&](QWidget* modal) {
        shown = modal->windowTitle() == QStringLiteral("Harmonic Sort Keys");
        modal->close();
    });
    // Ctrl-click opens the key table instead of sorting.
    QTest::mouseClick(hsort, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(shown);
}

TEST_F(FillEditorTest, TheKeyTableStoresATypedKeyWhenItsBoxIsLeftAndOkMarksItForSaving) {
    // The table is given its defaults first, as the check on the read-only key 0 needs them in
    // place.
    seq.HSort.fillDefaultsIfEmpty();
    fHSort keys(engine);
    keys.show();
    auto* key5 = child<QLineEdit>(&keys, "txKey4");
    key5->setText(QStringLiteral("13 14 15"));
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    // The key is stored when its box loses focus; each number is stored modulo 12, so 13 14 15
    // becomes 1 2 3.
    QApplication::sendEvent(key5, &leave);
    EXPECT_EQ(seq.HSort.keyText(4), "1 2 3");
    EXPECT_EQ(seq.HSort.HSortCurrentKey, 4);
    EXPECT_EQ(key5->text(), QStringLiteral("1 2 3"));
    EXPECT_EQ(child<QLineEdit>(&keys, "txKeyCurrent")->text(), QStringLiteral("1 2 3"));
    // Key 0 cannot be edited from the table.
    EXPECT_TRUE(child<QLineEdit>(&keys, "txKey0")->isReadOnly());

    child<QLineEdit>(&keys, "txDoc6")->setText(QStringLiteral("Mine"));
    // Typing a name alone does not mark the keys for saving.
    EXPECT_FALSE(seq.HSort.WantSaveHSort);
    child<QPushButton>(&keys, "bOK")->click();
    EXPECT_EQ(seq.HSort.HSortKeyNames[6], "Mine");
    EXPECT_TRUE(seq.HSort.WantSaveHSort);
}

TEST_F(FillEditorTest, ClearingThePatchClosesTheEditorAsCancelDoes) {
    // The bridge passes the engine's patch-clear notice on to the desktop, which is what closes
    // the open editor.
    EngineBridge bridge(desktop);
    engine.setObserver(&bridge);
    bool timedOut = false;
    test::whenModalShows([&](QWidget* modal) {
        static_cast<FillDialog*>(modal)->Command_Click(19);
        lists.ClearPatch();
        // The two-second timer closes the dialog as a fallback and flags it, so a failure shows as
        // timedOut rather than as a hang.
        QTimer::singleShot(2000, modal, [&, modal] {
            timedOut = true;
            modal->close();
        });
    });
    openFillEditor(desktop, TypeId::Step16, 0, QStringLiteral("Step16-1"));
    engine.setObserver(nullptr);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(seq.FillPending[fillSlot(TypeId::Step16)]);
    // The erased slot 0 is back to its opening 10, as after Cancel.
    EXPECT_EQ(seq.FillBuffer[0], 10);  // the opening values are back
}

}  // namespace
}  // namespace veltmark
