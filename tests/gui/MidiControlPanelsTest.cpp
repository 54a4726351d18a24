/*
 * Drives the MIDI control output panels through their widgets and checks the instance fields, the
 * type's records and the bytes that reach the in-memory output ports. Each test builds an instance
 * with create(), opens its panel through the shared desktop fixture, then edits boxes, clicks
 * buttons or sends mouse events and reads back panel text, instance values and sent(). Dialogs a
 * click opens are answered by ModalAnswer objects set up before that click. The SysEx file test
 * also installs an EngineBridge, so work the engine hands to the window side runs only when Qt
 * events are processed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QRadioButton>
#include <QTemporaryDir>

#include "gui/Desktop.h"
#include "gui/EngineBridge.h"
#include "gui/GuiTest.h"
#include "gui/MidiPanelDesktop.h"
#include "gui/PanelCatalog.h"
#include "gui/fill/FillDialog.h"
#include "gui/widgets/SourceButton.h"
#include "modules/Catalog.h"
#include "modules/midi/fCtrl32.h"
#include "modules/midi/frmCtrlOut32.h"
#include "modules/midi/frmMIDICtrl.h"
#include "modules/midi/frmMIDIPBend.h"
#include "modules/midi/frmMIDIPoly.h"
#include "modules/midi/frmSysEx.h"
#include "modules/midi/frmSysExFile.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::sendMouse;
using test::Messages;

// A desktop over an engine with the built types and four in-memory output ports.
struct MidiControlPanelsTest : test::MidiPanelDesktop {
    // Creates one instance of the type and returns instance 0, which the tests treat as the one
    // just made; ResetPending is cleared after Create, before the test runs any tick.
    template <class Type>
    auto& create(TypeId id) {
        // A dynamic_cast to a reference throws std::bad_cast when the engine's type for id is not
        // Type, so a wrong id fails the test at once instead of yielding a wrong object.
        auto& type = dynamic_cast<Type&>(*engine.type(id));
        type.Create();
        engine.timers.ResetPending = false;
        return *type.at(0);
    }
};

TEST_F(MidiControlPanelsTest, TheNumberBoxTakesNumbersWithinRangeAndIgnoresOtherText) {
    MIDICtrlInstance& ctrl = create<MIDICtrl>(TypeId::MIDICtrl);
    frmMIDICtrl* panel = open<frmMIDICtrl>(TypeId::MIDICtrl);
    struct Case {
        const char* typed;
        const char* shown;
        int number;
    };
    // Each case is the typed text, the text the box shows after the edit, and the instance number
    // afterwards: 200 and -3 clamp to 127 and 0, 12.5 and 13.5 round to the even neighbour (12 and
    // 14), and "abc" stays in the box while the number keeps the 14 of the case before, so the
    // order of cases matters.
    const Case cases[] = {{"200", "127", 127}, {"-3", "0", 0}, {"12.5", "12", 12}, {"13.5", "14", 14}, {"abc", "abc", 14}};
    ValueBox* box = panel->numberBox();
    for (const Case& c : cases) {
        box->setText(QString::fromLatin1(c.typed));
        // setText alone does not emit textEdited, so the signal is emitted by hand to run the
        // panel's handler as a user edit would.
        emit box->textEdited(box->text());
        EXPECT_EQ(box->text(), c.shown) << c.typed;
        EXPECT_EQ(ctrl.Number, c.number) << c.typed;
        // A redraw must not overwrite the box: the second check confirms refresh() keeps the shown
        // text, the clamped and the non-numeric alike.
        panel->refresh();
        EXPECT_EQ(box->text(), c.shown) << c.typed;
    }
    EXPECT_EQ(sent(), Messages{});  // a new number waits for the next change of the value

    // The Poly panel's number box is tooltipped as a key number; the Pitch Bend panel has no
    // number box at all, and its first input button and channel button show their defaults.
    create<MIDIPoly>(TypeId::MIDIPoly);
    EXPECT_EQ(open<frmMIDIPoly>(TypeId::MIDIPoly)->numberBox()->toolTip(), "Key number to send");
    create<MIDIPBend>(TypeId::MIDIPBend);
    frmMIDIPBend* bend = open<frmMIDIPBend>(TypeId::MIDIPBend);
    EXPECT_EQ(bend->numberBox(), nullptr);
    EXPECT_EQ(bend->inputButton(0)->text(), " mid (64)");
    EXPECT_EQ(bend->channelButton()->text(), "1 A");
}

// Fixture with one CtrlOut32 instance and its panel open; record() reaches the type's record 0,
// which holds the per-slider settings (Number, Doc, Color, Mode) the tests change.
struct CtrlSlidersPanelTest : MidiControlPanelsTest {
    CtrlOut32Instance* sliders = nullptr;
    frmCtrlOut32* panel = nullptr;

    void SetUp() override {
        MidiControlPanelsTest::SetUp();
        sliders = &create<CtrlOut32>(TypeId::CtrlOut32);
        panel = open<frmCtrlOut32>(TypeId::CtrlOut32);
    }
    CtrlOut32Record& record() { return dynamic_cast<CtrlOut32&>(*engine.type(TypeId::CtrlOut32)).Recs[0]; }
    // A mouse event at a point of the panel.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The tests give points in panel coordinates; subtracting kTop moves them into the slider
        // face's own coordinates before the event is sent to it.
        sendMouse(panel->sliderFace(), type, at - QPoint(0, SliderGeometry::kTop), button, buttons);
    }
};

TEST_F(CtrlSlidersPanelTest, ALeftDragSendsThePressedSliderAndARightDragPaintsWithoutSending) {
    // Slider 2 gets controller number 74 so the message sent for it can be recognised.
    record().Sliders.Number[2] = 74;
    // The press selects slider 2 and sets it from the height, showing its index and value, but
    // sends nothing; only the following move produces a message.
    mouse(QEvent::MouseButtonPress, {26, 18}, Qt::LeftButton, Qt::LeftButton);  // slider 2 at 127
    EXPECT_EQ(sliders->Values[2], 127);
    EXPECT_EQ(panel->stageBox()->text(), "2");
    EXPECT_EQ(panel->valueBox()->text(), "127");
    EXPECT_EQ(sent(), Messages{});
    // The move at x 200 lies outside slider 2's column yet still changes slider 2, because a left
    // drag stays on the slider it pressed; the control change 0xB0 carries that slider's number 74
    // and the new value 64.
    mouse(QEvent::MouseMove, {200, 82}, Qt::NoButton, Qt::LeftButton);  // far to the right, at 64
    EXPECT_EQ(sliders->Values[2], 64);
    EXPECT_EQ(sent(), (Messages{{0xB0, 74, 64}}));
    mouse(QEvent::MouseButtonRelease, {200, 82}, Qt::LeftButton, Qt::NoButton);

    // A right drag paints across sliders: the press at x 5 and the moves at x 16 and 27 leave
    // sliders 1 and 2 at the heights passed over, and nothing is sent while painting.
    mouse(QEvent::MouseButtonPress, {5, 147}, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, {16, 100}, Qt::NoButton, Qt::RightButton);
    mouse(QEvent::MouseMove, {27, 120}, Qt::NoButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {27, 120}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(sliders->Values[1], 46);
    EXPECT_EQ(sliders->Values[2], 26);
    EXPECT_EQ(sent(), Messages{});

    // Hovering with no button only updates the readout: the doc label shows slider 1's Doc text,
    // and the stage and value boxes show slider 1 and its painted value 46.
    record().Sliders.Doc[1] = "Cutoff";
    mouse(QEvent::MouseMove, {15, 60}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(panel->docLabel()->text(), "Cutoff");
    EXPECT_EQ(panel->stageBox()->text(), "1");
    EXPECT_EQ(panel->valueBox()->text(), "46");
}

TEST_F(CtrlSlidersPanelTest, TheSettingsDialogsOkAppliesAndSendsAndItsCancelChangesNothing) {
    // The width the panel opened at, compared after the OK to show that disabled sliders narrow
    // it.
    const int designed = panel->width();
    // The cancel answer alters settings in the dialog and then cancels; Color[5] still reading 1
    // and an empty port log show nothing reached the record or the ports.
    ModalAnswer<fCtrl32> cancel([](fCtrl32& d) {
        d.allButton()->click();
        d.disableButton()->click();
        d.cancelButton()->click();
    });
    panel->setupButton()->click();
    EXPECT_TRUE(cancel.answered);
    EXPECT_EQ(record().Sliders.Color[5], 1);
    EXPECT_EQ(sent(), Messages{});

    // The modified flag is cleared first, so ChangedSinceSave afterwards can only come from the
    // OK.
    engine.utilities.SetModified(false);
    // Ticks all and disables them, unticks all, ticks sliders 0 and 1, gives them colour 1, port 2
    // and channel option 4, and numbers them from 20 upward, so slider 0 gets 20 and slider 1 gets
    // 21.
    ModalAnswer<fCtrl32> ok([](fCtrl32& d) {
        d.allButton()->click();
        d.disableButton()->click();
        d.allButton()->click();  // clears the ticks
        d.sliderBox(0)->click();
        d.sliderBox(1)->click();
        d.colorButton(1)->click();
        d.portOption(2)->click();
        d.channelOption(4)->click();
        d.setChannelButton()->click();
        d.numberBox(0)->setText(QStringLiteral("20"));
        d.numberButton()->click();
        d.modeButton()->click();
        d.okButton()->click();
    });
    panel->setupButton()->click();
    EXPECT_TRUE(ok.answered);
    const CtrlSliderSettings& s = record().Sliders;
    // Sliders 0 and 1 take the new colour, while slider 2, left unticked after the disable, keeps
    // Color 0.
    EXPECT_EQ(s.Color[0], 2);
    EXPECT_EQ(s.Color[1], 2);
    EXPECT_EQ(s.Color[2], 0);
    EXPECT_EQ(s.Number[1], 21);
    EXPECT_EQ(s.Mode[0], 1);
    // OK sends one message per ticked slider on port 2, the port chosen in the dialog; the low
    // nibble 4 of 0xA4 matches channel option 4, and the second bytes are the new numbers 20 and
    // 21.
    EXPECT_EQ(sent(2), (Messages{{0xA4, 20, 0}, {0xA4, 21, 0}}));
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    // lastShown() reports 2 once only sliders 0 and 1 stay enabled, and after refresh the panel is
    // narrower than when it opened.
    EXPECT_EQ(record().lastShown(), 2);
    panel->refresh();
    EXPECT_LT(panel->width(), designed);
}

TEST_F(MidiControlPanelsTest, SysExOutShowsItsTableStepsItsPortAndItsFillCancelRestoresTheTable) {
    SysExInstance& sysex = create<SysEx>(TypeId::SysEx);
    // The table input is fed the source named "~   3"; the tick below lets the instance take up
    // that value before the panel opens, so the table button reads 3.
    sysex.connectInput(SysExInstance::kTable, source("~   3"));
    // The table name is stored padded with spaces; the panel shows it trimmed.
    engine.tables.Tables.Names[3] = "GM Reset            ";
    engine.tables.Tables.value(3, 0) = 0x7E;
    engine.modLists.ClockTick();
    frmSysEx* panel = open<frmSysEx>(TypeId::SysEx);
    EXPECT_EQ(panel->tableButton()->text(), "3");
    EXPECT_EQ(panel->tableName()->text(), "GM Reset");
    EXPECT_EQ(panel->inputButton(SysExInstance::kLength)->toolTip(), "Length of SysEX data to send");

    // Each click advances the port by one letter and wraps from D back to A.
    for (const char* port : {"B", "C", "D", "A"}) {
        panel->portButton()->click();
        EXPECT_EQ(panel->portButton()->text(), port);
    }

    // While the fill dialog is open, the answer writes fill value 1 into table 3 through
    // ReturnFillValues under engine.mutex, since it touches engine state; rejecting the dialog
    // must then put the earlier 0x7E back.
    ModalAnswer<FillDialog> cancel([&](FillDialog& d) {
        {
            std::lock_guard lock(engine.mutex);
            engine.state<UpdateSeq>().FillBuffer[0] = 1;
            engine.state<UpdateSeq>().ReturnFillValues();
        }
        EXPECT_EQ(engine.tables.Tables.value(3, 0), 1);
        d.reject();
    });
    panel->fillButton()->click();
    EXPECT_TRUE(cancel.answered);
    EXPECT_EQ(engine.tables.Tables.value(3, 0), 0x7E);
}

TEST_F(MidiControlPanelsTest, SysExFileChoosesItsFileAndItsSendRunsOnTheWindowSideAfterTheTick) {
    // The bridge is a local while the engine belongs to the fixture and outlives it, which is why
    // setObserver(nullptr) at the end detaches it before it is destroyed.
    EngineBridge bridge(desktop);
    engine.setObserver(&bridge);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reset.syx"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The file holds one six-byte message, which the send must reproduce byte for byte.
    out.write("\xF0\x7E\x7F\x09\x01\xF7", 6);
    out.close();

    SysExFileInstance& file = create<SysExFile>(TypeId::SysExFile);
    file.connectInput(SysExFileInstance::kSafety, source(" On (127)"));
    frmSysExFile* panel = open<frmSysExFile>(TypeId::SysExFile);
    // "----" means no file chosen; after the file is chosen the status reads "---", and after one
    // send "1".
    EXPECT_EQ(panel->statusLabel()->text(), "----");
    ModalAnswer<QFileDialog> choose([&](QFileDialog& d) {
        d.selectFile(path);
        // accept() is called through QDialog&, where it is public; the virtual call still reaches
        // the file dialog's own override.
        static_cast<QDialog&>(d).accept();
    });
    panel->getButton()->click();
    ASSERT_TRUE(choose.answered);
    panel->refresh();
    EXPECT_EQ(panel->fileLabel()->text(), "reset.syx");
    EXPECT_EQ(panel->statusLabel()->text(), "---");

    {
        // Two ticks under the engine lock, the second after the strobe is connected On, let the
        // instance see its strobe turn on; the send is handed to the window side, so nothing
        // reaches the port while the lock is held.
        std::lock_guard lock(engine.mutex);
        engine.modLists.ClockTick();
        file.connectInput(SysExFileInstance::kStrobe, source(" On (127)"));
        engine.modLists.ClockTick();
        EXPECT_EQ(sent(), Messages{});
    }
    // processEvents lets the bridge run the queued work, which sends the file's bytes on port 0
    // and counts one send in the status.
    QApplication::processEvents();
    EXPECT_EQ(sent(), (Messages{{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}));
    panel->refresh();
    EXPECT_EQ(panel->statusLabel()->text(), "1");
    engine.setObserver(nullptr);
}

}  // namespace
}  // namespace veltmark
