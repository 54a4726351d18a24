/*
 * Drives the floating sliders window through its widgets as a user would, and checks what reaches
 * the engine: the value bus entry each slider feeds, the control changes captured on one loopback
 * output, the labels kept in the settings and the window position stored in the patch. The fixture
 * shows the window on construction and finds widgets by object name. sent() drains the captured
 * messages, so each check sees only what was sent since the previous call.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>

#include "engine/SystemSources.h"
#include "gui/GuiTest.h"
#include "shell/fcp.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct FloatingSlidersWindowTest : ::testing::Test, test::ManualEngine {
    // Uses the base class's engine, which is built before any member. One output is opened so that
    // control changes can be read back under test::outName(0).
    LoopbackMidiBackend& ports = test::openLoopbackOutputs(engine, 1);
    QTemporaryDir dir;
    QMainWindow main;
    // Declared after main, so it is destroyed before the window it was given.
    fcp window{engine, &main};

    FloatingSlidersWindowTest() { window.show(); }

    template <class W>
    W* child(const QString& name) {
        // A missing widget fails the current test and names it, yet null is still returned to the
        // caller.
        W* w = window.findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QSlider* slider(int i) { return child<QSlider>(QStringLiteral("GSlider1_%1").arg(i)); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(QLatin1String(name)); }
    // Types into a box and leaves it, as a user would.
    void type(const char* name, const QString& text) {
        QLineEdit* b = box(name);
        b->setFocus();
        // Selecting first makes the typed text replace the box's contents instead of adding to
        // them.
        b->selectAll();
        QTest::keyClicks(b, text);
        // Emitted by hand so the window's handler runs at once, without moving focus elsewhere.
        emit b->editingFinished();
    }
    std::vector<std::vector<std::uint8_t>> sent() {
        std::vector<std::vector<std::uint8_t>> bytes;
        for (const MidiMessage& m : ports.sentMessages(test::outName(0))) bytes.push_back(m.bytes);
        // Clearing after reading means each call returns only what was sent since the previous
        // one.
        ports.clearSent(test::outName(0));
        return bytes;
    }
};

TEST_F(FloatingSlidersWindowTest, SlidersDriveTheirSourcesAndTheBoxesChooseWhereTheyAreSent) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Veltmark Floating Sliders"));
    slider(3)->setValue(77);
    EXPECT_EQ(engine.modLists.ValueBus[Source::Slider1 + 3], 77);
    EXPECT_TRUE(sent().empty()) << "the send box is off";

    child<QCheckBox>(QStringLiteral("Check1"))->click();
    type("Text1", QStringLiteral("99"));
    type("Text2_1", QStringLiteral("200"));
    // Out-of-range entries are replaced: 99 in the channel box comes back as 64, and 200 in the
    // second bank box as 120.
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("64"));
    EXPECT_EQ(box("Text2_1")->text(), QStringLiteral("120"));
    type("Text1", QStringLiteral("1"));
    // The first bank's 102 is what the window already held, since only the second bank was typed.
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Control Sliders   Chan: 1    CC#1-8: 102    CC#9-16: 120"));
    slider(3)->setValue(78);
    slider(8)->setValue(5);
    // 0xB0 is a MIDI control change on channel 1. Slider 3 is in the first bank, so it sends
    // number 102 + 3 = 105. Slider 8 is the first of the second bank, so it sends 120 + 0.
    EXPECT_EQ(sent(), (std::vector<std::vector<std::uint8_t>>{{0xB0, 105, 78}, {0xB0, 120, 5}}));
}

TEST_F(FloatingSlidersWindowTest, ARightClickEditsALabelThatTheLabelPanelShows) {
    // The title counts sliders from 1, so the right click on slider index 5 opens "Slider 6".
    ModalAnswer<fcpTip> answer([](fcpTip& tip) {
        EXPECT_EQ(tip.windowTitle(), QStringLiteral("Label: Slider 6"));
        auto* text = tip.findChild<QLineEdit*>(QStringLiteral("Text1"));
        text->setText(QStringLiteral("A label much longer than thirty-two characters"));
        tip.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    QTest::mouseClick(slider(5), Qt::RightButton);
    EXPECT_TRUE(answer.answered);
    // Labels are cut to 32 characters, which ends this one at the hyphen of "thirty-".
    EXPECT_EQ(slider(5)->toolTip(), QStringLiteral("A label much longer than thirty-"));
    EXPECT_EQ(engine.settings.sliders.Labels[5], "A label much longer than thirty-");

    QLabel* label = child<QLabel>(QStringLiteral("lblFCP_5"));
    EXPECT_FALSE(label->isVisible());
    child<QPushButton>(QStringLiteral("cmdShow"))->click();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), slider(5)->toolTip());
}

TEST_F(FloatingSlidersWindowTest, ALabelFileOfThreeLinesChangesTheFirstThreeLabelsOnly) {
    for (int i = 0; i < kFloatingSliders; ++i) engine.settings.sliders.Labels[i] = "old";
    const QString path = dir.filePath(QStringLiteral("labels.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has three CRLF-ended lines, so sliders 3 onward keep "old".
    file.write("Cutoff\r\nResonance\r\nDrive\r\n");
    file.close();
    window.LoadLabels(path);
    EXPECT_EQ(slider(0)->toolTip(), QStringLiteral("Cutoff"));
    EXPECT_EQ(slider(2)->toolTip(), QStringLiteral("Drive"));
    EXPECT_EQ(slider(3)->toolTip(), QStringLiteral("old"));

    const QString back = dir.filePath(QStringLiteral("back.txt"));
    ASSERT_TRUE(window.SaveLabels(back));
    QFile saved(back);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("Cutoff\r\nResonance\r\nDrive\r\nold\r\n"));
}

TEST_F(FloatingSlidersWindowTest, ALoadedPatchPutsItsSlidersOnTheBusAndOutAndTheWindowWhereItWas) {
    {
        std::lock_guard lock(engine.mutex);
        FloatingSliders& s = engine.settings.sliders;
        s.Values[0] = 90;
        s.Labels[0] = "Cutoff";
        s.SendCtrl = 1;
        s.Channel = 0;  // out of range, as a damaged file might hold
        s.Top = 1500;
        // Stored positions are 15 times the pixel position, so 3000 and 1500 should place the
        // window at 200, 100.
        s.Left = 3000;
    }
    window.LoadFromPatch();
    EXPECT_EQ(window.pos(), QPoint(200, 100));
    EXPECT_EQ(engine.modLists.ValueBus[Source::Slider1], 90);
    EXPECT_EQ(slider(0)->value(), 90);
    EXPECT_EQ(slider(0)->toolTip(), QStringLiteral("Cutoff"));
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("1"));
    // With SendCtrl set, loading sends slider 0's value 90 at once, as control change 102 on
    // channel 1, and the damaged channel 0 shows as 1.
    EXPECT_EQ(sent(), (std::vector<std::vector<std::uint8_t>>{{0xB0, 102, 90}}));

    {
        std::lock_guard lock(engine.mutex);
        engine.modLists.ClearPatch();
    }
    // A cleared patch reaches the widgets only on a later display update, so the test polls for up
    // to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return slider(0)->value() == 0 && slider(0)->toolTip().isEmpty(); }, 2000))
        << "a cleared patch shows on the next display";
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("Check1"))->isChecked());
}

TEST_F(FloatingSlidersWindowTest, ClosingOnlyHidesTheWindowAndThePatchKeepsWhereItWas) {
    QSignalSpy closed(&window, &fcp::closed);
    slider(1)->setValue(40);
    window.move(300, 120);
    window.close();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_EQ(slider(1)->value(), 40);
    // The move to 300, 120 is kept in the patch at the same scale of 15 that LoadFromPatch divides
    // by.
    EXPECT_EQ(engine.settings.sliders.Left, 300 * 15);
    EXPECT_EQ(engine.settings.sliders.Top, 120 * 15);
}

}  // namespace
}  // namespace veltmark
