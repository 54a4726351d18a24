/*
 * Drives the floating sliders through the engine with two loopback outputs open, checking the
 * value each slider puts on its bus source, the MIDI messages it sends, how the send settings are
 * clamped and shown, and how label files are read and written. The fixture turns sending on, so
 * each test sees messages from its first slider move.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <mutex>

#include "engine/FloatingSliderControls.h"
#include "engine/SystemSources.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"

namespace veltmark {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Ports A and B open; the sliders send on channel slot 15 (port A, channel 16), groups 102 and 110.
struct FloatingSlidersTest : ::testing::Test, test::ManualEngine {
    LoopbackMidiBackend& ports = test::openLoopbackOutputs(engine, 2);
    FloatingSliderControls sliders{engine};
    FloatingSliders& state = engine.settings.sliders;

    FloatingSlidersTest() {
        // SysFlags at 0 makes both groups send control changes.
        engine.timers.SysFlags = 0;
        sliders.SetSendCtrl(true);
    }
    std::vector<Bytes> sent(int port) {
        std::vector<Bytes> bytes;
        for (const MidiMessage& m : ports.sentMessages(test::outName(port))) bytes.push_back(m.bytes);
        ports.clearSent(test::outName(port));
        return bytes;
    }
};

TEST_F(FloatingSlidersTest, ASliderDrivesItsSourceAndSendsItsControllerOnce) {
    sliders.SetSlider(0, 64);
    sliders.SetSlider(9, 5);
    EXPECT_EQ(engine.modLists.ValueBus[Source::Slider1], 64);
    EXPECT_EQ(engine.modLists.ValueBus[Source::Slider1 + 9], 5);
    EXPECT_EQ(state.Values[9], 5);
    // Channel 16 gives status 0xBF; slider 1 sends on group 1's 102, and slider 10 on group 2's
    // 110 plus its offset 1 within the group, 111.
    EXPECT_EQ(sent(0), (std::vector<Bytes>{{0xBF, 102, 64}, {0xBF, 111, 5}}));

    sliders.SetSlider(0, 64);
    // A value that has not changed is not sent again, whether it is set again or refreshed.
    sliders.UpdateFCP();
    EXPECT_TRUE(sent(0).empty()) << "a value already sent goes out only on a change";

    sliders.SetSendCtrl(false);
    sliders.SetSlider(0, 65);
    EXPECT_TRUE(sent(0).empty());
    EXPECT_EQ(engine.modLists.ValueBus[Source::Slider1], 65);
}

TEST_F(FloatingSlidersTest, EachGroupChoosesKeyPressureByItsOwnBitAndEqualGroupsSilenceTheSecond) {
    struct Case {
        const char* what;
        std::int32_t flags;
        const char* channel;
        const char* group2;
        int port;
        std::vector<Bytes> bytes;  // sliders 1 and 9 at 30
    } cases[] = {
        {"control changes", 0, "16", "110", 0, {{0xBF, 102, 30}, {0xBF, 110, 30}}},
        {"only 0x8000: pressure for 9..16", SysFlag::PolyFCP2, "16", "110", 0, {{0xBF, 102, 30}, {0xAF, 110, 30}}},
        {"only 0x4000: pressure for 1..8", SysFlag::PolyFCP1, "16", "110", 0, {{0xAF, 102, 30}, {0xBF, 110, 30}}},
        {"channel 17 is port B, channel 1", 0, "17", "110", 1, {{0xB0, 102, 30}, {0xB0, 110, 30}}},
        {"equal groups", 0, "16", "102", 0, {{0xBF, 102, 30}}},
    };
    // Sliders go to 0 and both ports are drained first, so the check sees only the move to 30;
    // with both groups on 102, slider 9 sends nothing but still sets its source.
    for (const Case& c : cases) {
        engine.timers.SysFlags = c.flags;
        sliders.SetChannelText(c.channel);
        sliders.SetGroupText(1, c.group2);
        sliders.SetSlider(0, 0);
        sliders.SetSlider(8, 0);
        sent(0);
        sent(1);
        sliders.SetSlider(0, 30);
        sliders.SetSlider(8, 30);
        EXPECT_EQ(sent(c.port), c.bytes) << c.what;
        EXPECT_EQ(engine.modLists.ValueBus[Source::Slider1 + 8], 30) << c.what;
    }
}

TEST_F(FloatingSlidersTest, AResetSendsAllSixteenAgain) {
    for (int i = 0; i < kFloatingSliders; ++i) sliders.SetSlider(i, static_cast<std::uint8_t>(i));
    sent(0);
    {
        std::lock_guard lock(engine.mutex);
        // ResetPending is set under engine.mutex with the timers started; the next tick carries
        // the reset.
        engine.clock.StartTimers();
        engine.timers.ResetPending = true;
    }
    ticks(1);
    // All sixteen sliders are sent again, though none changed.
    EXPECT_EQ(sent(0).size(), 16u);
    ticks(1);  // modules see the reset on the pulse's first tick only
    EXPECT_TRUE(sent(0).empty());
}

TEST_F(FloatingSlidersTest, TheBoxesKeepTheirValuesInRange) {
    struct Case {
        const char* text;
        int channel, group;
    } cases[] = {{"0", 1, 0}, {"99", 64, 99}, {"x", 1, 0}, {"17", 17, 17}, {"200", 64, 120}, {"2.5", 2, 2}};
    // Channels clamp to 1..64 and groups to 0..120; text that is not a number gives the lower
    // limit, and 2.5 gives 2.
    for (const Case& c : cases) {
        EXPECT_EQ(sliders.SetChannelText(c.text), c.channel) << c.text;
        EXPECT_EQ(state.Channel, c.channel) << c.text;
        EXPECT_EQ(sliders.SetGroupText(0, c.text), c.group) << c.text;
        EXPECT_EQ(state.CtrlGroup1, c.group) << c.text;
    }
    state.Channel = 0;  // as a damaged file might hold
    state.CtrlGroup2 = 127;
    // Values already stored are clamped as well as typed ones.
    sliders.ApplySendSettings();
    EXPECT_EQ(state.Channel, 1);
    EXPECT_EQ(state.CtrlGroup2, 120);
}

TEST(FloatingSliderCaption, ShowsTheMidiSettingsWhileSending) {
    FloatingSliders s;
    EXPECT_EQ(SliderCaption(s), "Veltmark Floating Sliders");
    s.SendCtrl = 1;
    // Group 1 names CC 1-8 and group 2 CC 9-16; when the two are equal the second shows Off.
    EXPECT_EQ(SliderCaption(s), " Control Sliders   Chan: 16    CC#1-8: 102    CC#9-16: 110");
    s.CtrlGroup2 = 102;
    EXPECT_EQ(SliderCaption(s), " Control Sliders   Chan: 16    CC#1-8: 102    CC#9-16: Off ");
}

struct LabelFileTest : ::testing::Test {
    QTemporaryDir dir;
    std::filesystem::path path = dir.filePath(QStringLiteral("labels.txt")).toStdString();

    void write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

TEST_F(LabelFileTest, AtMostSixteenLinesAreReadAndAShortFileGivesOnlyItsLines) {
    std::string twenty;
    for (int k = 1; k <= 20; ++k) twenty += "Label " + std::to_string(k) + "\r\n";
    write(twenty);
    // Only the first 16 of 20 lines are read, without their CRLF.
    const auto many = ReadLabelFile(path);
    ASSERT_TRUE(many);
    ASSERT_EQ(many->size(), 16u);
    EXPECT_EQ(many->front(), "Label 1");
    EXPECT_EQ(many->back(), "Label 16");

    write("Cutoff\nRes\xC3\xB3nance\r\nA label much longer than thirty-two characters");
    const auto three = ReadLabelFile(path);
    ASSERT_TRUE(three);
    // LF and CRLF both end a line, UTF-8 is kept, a last line without an ending is read, and each
    // label is cut to 32 characters.
    EXPECT_EQ(*three, (std::vector<std::string>{"Cutoff", "Res\xC3\xB3nance", "A label much longer than thirty-"}));

    write("Caf\xE9\r\n");  // an older file in Windows-1252
    EXPECT_EQ(ReadLabelFile(path)->front(), "Caf\xC3\xA9");
    // A missing file gives no list rather than an empty one.
    EXPECT_FALSE(ReadLabelFile(dir.filePath(QStringLiteral("missing.txt")).toStdString()));
}

TEST_F(LabelFileTest, WrittenLabelsReadBackOnePerLine) {
    std::array<std::string, kFloatingSliders> labels;
    labels[0] = "Cutoff";
    labels[15] = "Last";
    // Empty labels are written too, so sixteen lines come back with only two set.
    ASSERT_TRUE(WriteLabelFile(path, labels));
    const auto back = ReadLabelFile(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 16u);
    EXPECT_TRUE(std::equal(labels.begin(), labels.end(), back->begin()));
    // Writing into a folder that does not exist reports failure.
    EXPECT_FALSE(WriteLabelFile(dir.filePath(QStringLiteral("no/such/folder.txt")).toStdString(), labels));
}

}  // namespace
}  // namespace veltmark
