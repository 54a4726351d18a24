// Frames: their number, the current one, sizes and scale variables, picture files, and the mouse and guide
// recording that the windows report.
#include <QFile>
#include <fstream>

#include "PixFixture.h"

namespace veltmark::userfunc {
namespace {

using PixFrames_ = test::PixFixture;

TEST_F(PixFrames_, RegistrationLeavesOneHiddenFrameOfTheDefaultSize) {
    EXPECT_EQ(eval("PixMaxFrame"), 1);
    EXPECT_EQ(eval("PixFrameWidth + PixFrameHeight * 1000"), 320 + 240 * 1000);
    EXPECT_DOUBLE_EQ(psx(), 319.0 / 127);
    EXPECT_DOUBLE_EQ(psy(), 239.0 / 127);
    EXPECT_FALSE(current().shown);
    EXPECT_EQ(picture().size(), QSize(320, 240));

    // A second registration and a cleared patch both start again from one fresh frame.
    eval("PixNumFrames(3), PixSize(3), PixOn");
    uf.RegisterFormulaLibrary();
    EXPECT_EQ(eval("PixMaxFrame + PixFrameWidth"), 1 + 320);
    eval("PixNumFrames(2), PixActive(2), PixOn");
    engine.modLists.ClearPatch();
    EXPECT_EQ(frames().frameCount(), 1);
    EXPECT_EQ(frames().CurFrame, 0);
    EXPECT_FALSE(current().shown);
}

TEST_F(PixFrames_, TheNumberOfFramesAndTheCurrentOne) {
    eval("PixNumFrames(3)");
    EXPECT_EQ(eval("PixMaxFrame()"), 3);
    EXPECT_EQ(frames().frames()[0].toolTip, "Frame: 1");
    EXPECT_EQ(frames().frames()[1].toolTip, "Frame:2");
    EXPECT_EQ(frames().frames()[2].toolTip, "Frame:3");

    eval("PixActive(3), PixSize(3)");
    EXPECT_EQ(frames().CurFrame, 2);
    // Fewer frames: the current one falls back to the last left, the sizes stay as they were.
    eval("PixNumFrames(1)");
    EXPECT_EQ(frames().CurFrame, 0);
    EXPECT_DOUBLE_EQ(psx(), 639.0 / 127);
    eval("PixNumFrames(2), PixActive(3)");
    EXPECT_EQ(frames().CurFrame, 0);
    eval("PixActive(2)");
    EXPECT_EQ(frames().CurFrame, 1);
    EXPECT_DOUBLE_EQ(psx(), 319.0 / 127);  // the frame's own picture size
    eval("PixActive(0)");
    EXPECT_EQ(frames().CurFrame, 0);

    eval("PixNumFrames(0)");
    EXPECT_EQ(eval("PixMaxFrame"), 1);
    eval("PixNumFrames(30000)");
    EXPECT_EQ(eval("PixMaxFrame"), kPixMaxFrames);
}

TEST_F(PixFrames_, SizesByPresetAndByPixels) {
    struct Case {
        const char* call;
        int width, height;
    };
    const Case cases[] = {
        {"PixSize(3)", 640, 480},      {"PixSize(640)", 640, 480},   {"PixSize(0)", 128, 128},
        {"PixSize(1024)", 1024, 768},  {"PixSize(5000, 10)", 2048, 10}, {"PixSize(33, 44)", 33, 44},
    };
    for (const Case& c : cases) {
        eval("PixSize(2)");
        eval(c.call);
        EXPECT_EQ(eval("PixFrameWidth"), c.width) << c.call;
        EXPECT_EQ(eval("PixFrameHeight"), c.height) << c.call;
        EXPECT_EQ(picture().size(), QSize(c.width, c.height)) << c.call;
        EXPECT_DOUBLE_EQ(psx(), (c.width - 1) / 127.0) << c.call;
    }

    // An unknown preset keeps the size but still sets the scale from it; a bad width does nothing at all.
    eval("PixSize(2), PixDot(3, 3)");
    frames().FrameWidth = 100;
    eval("PixSize(7)");
    EXPECT_EQ(picture().width(), 320);
    EXPECT_DOUBLE_EQ(psx(), 99.0 / 127);
    frames().FrameWidth = 320;
    eval("PixSize(-5, 10)");
    EXPECT_EQ(picture().size(), QSize(320, 240));
    EXPECT_EQ(at(3, 3), 255);
}

TEST_F(PixFrames_, ShowingAFrameGivesItANewPictureOnlyTheFirstTime) {
    eval("PixOn, PixDot(5, 5), PixOn");
    EXPECT_TRUE(current().shown);
    EXPECT_EQ(at(5, 5), 255);
    eval("PixOnTop(1), PixOff");
    EXPECT_FALSE(current().shown);
    EXPECT_FALSE(current().onTop);
    eval("PixShow(1)");
    EXPECT_TRUE(current().shown);
    EXPECT_EQ(at(5, 5), 255);
    eval("PixShow(0)");
    EXPECT_FALSE(current().shown);
}

TEST_F(PixFrames_, SavesNumberedPicturesAndLoadsThemBack) {
    eval("PixDot(10, 10), PixSave(12)");
    const auto saved = graphics() / "Pix012.bmp";
    ASSERT_TRUE(std::filesystem::exists(saved));
    QImage read(QString::fromStdString(saved.string()));
    EXPECT_EQ(read.size(), QSize(320, 240));
    EXPECT_EQ(fromRgb(read.pixel(10, 10)), 255);

    EXPECT_EQ(eval("PixSave(3, 'Pix', 'c:\\graphics', 'jpg')"), 1);
    EXPECT_FALSE(std::filesystem::exists(graphics() / "Pix003.jpg"));

    eval("PixSave(-1, 'Shot', 'c:\\graphics', 'PNG'), PixFill(0)");
    EXPECT_EQ(eval("PixLoad(-1, 'Shot', 'c:\\graphics', 'PNG')"), 0);
    EXPECT_EQ(at(10, 10), 255);
    EXPECT_EQ(at(11, 10), 0xFFFFFF);

    EXPECT_EQ(eval("PixLoad(99)"), 1);

    // A file that is no picture leaves the frame as it was.
    std::ofstream(graphics() / "Pix050.bmp") << "not a picture";
    eval("PixFill(65280)");
    EXPECT_EQ(eval("PixLoad(50)"), 1);
    EXPECT_EQ(at(0, 0), 65280);
}

TEST_F(PixFrames_, ALoadedPictureSizesTheFrameOnlyWhenAsked) {
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(qRgb(0, 0, 255));
    std::filesystem::create_directories(graphics());
    ASSERT_TRUE(small.save(QString::fromStdString((graphics() / "Pix001.png").string())));

    eval("PixLoad(1, 'Pix', 'c:\\graphics', 'png')");
    EXPECT_EQ(picture().size(), QSize(40, 30));
    EXPECT_EQ(eval("PixFrameWidth"), 320);

    eval("PixLoad(1, 'Pix', 'c:\\graphics', 'png', 0)");
    EXPECT_EQ(picture().size(), QSize(320, 240));
    EXPECT_EQ(at(300, 200), 0xFF0000);

    eval("PixLoad(1, 'Pix', 'c:\\graphics', 'png', 1)");
    EXPECT_EQ(picture().size(), QSize(40, 30));
    EXPECT_EQ(eval("PixFrameWidth"), 40);
    EXPECT_EQ(current().width, 40);
    EXPECT_DOUBLE_EQ(psy(), 29.0 / 127);
}

TEST_F(PixFrames_, AnEmptyFolderMeansTheWorkingFolder) {
    const QString before = QDir::currentPath();
    QDir::setCurrent(temp.path());
    eval("PixSave(-1, 'a', '', 'png')");
    QDir::setCurrent(before);
    EXPECT_TRUE(QFile::exists(temp.path() + "/a.png"));
}

TEST_F(PixFrames_, TheMouseOfAFrozenFrame) {
    PixFrames& f = frames();
    const int id = current().id;
    // Not frozen: the press drags the window and nothing changes.
    EXPECT_FALSE(f.mousePressed(id, 1, 0, 30, 40));
    EXPECT_EQ(eval("PixMouse(1, 0) + PixMouse(1, 5)"), 0);

    eval("PixFreeze(1)");
    EXPECT_TRUE(f.mousePressed(id, 1, 2, 30, 40));
    EXPECT_EQ(eval("PixMouse(1, 0)"), 1);
    EXPECT_EQ(eval("PixMouse(1, 1) * 10 + PixMouse(1, 2)"), 12);
    EXPECT_EQ(eval("PixMouse(1, 3) + PixMouse(1, 4)"), 0);
    f.mouseMoved(id, 1, 0, 40, 35);
    EXPECT_EQ(eval("PixMouse(1, 3)"), 10);
    EXPECT_EQ(eval("PixMouse(1, 4)"), 5);
    f.mouseMoved(id, 1, 0, 500, -20);
    EXPECT_EQ(eval("PixMouse(1, 5)"), 319);
    EXPECT_EQ(eval("PixMouse(1, 6)"), 0);
    EXPECT_EQ(eval("PixMouse(1, 3)"), 470);  // the travel is not held to the picture
    f.mouseMoved(id, 1, 0, -7, 9);
    EXPECT_EQ(eval("PixMouse(1, 5)"), 0);
    f.mouseReleased(id, 1, 0, -7, 9);
    EXPECT_EQ(eval("PixMouse(1, 0)"), 0);
    EXPECT_EQ(eval("PixMouse(1, 3)"), -37);

    EXPECT_EQ(eval("PixMouse(1, 7) + PixMouse(2, 0) + PixMouse(0, 5)"), 0);
}

// Arms a recording the way the guide functions do.
void arm(PixFrame& frame, const std::filesystem::path& file) {
    frame.PSaveFile = file.string();
    frame.PDrawFlag = -1;
}

std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(file, ec);
    return ec ? 0 : n;
}

TEST_F(PixFrames_, RecordsAGuideFromPressToRelease) {
    PixFrames& f = frames();
    const int id = current().id;
    const auto dot = graphics().parent_path() / "dot.bin";
    arm(current(), dot);
    // An armed frame records even when it is not frozen.
    EXPECT_TRUE(f.mousePressed(id, 1, 0, 12, 34));
    f.mouseReleased(id, 1, 0, 12, 34);
    ASSERT_EQ(sizeOf(dot), 4u);
    EXPECT_EQ(current().PDrawFlag, 0);
    std::ifstream in(dot, std::ios::binary);
    unsigned char bytes[4];
    in.read(reinterpret_cast<char*>(bytes), 4);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 12);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 34);

    // A long path grows the buffer without losing a point; the path is drawn inverted.
    const auto path = graphics().parent_path() / "path.bin";
    arm(current(), path);
    f.mousePressed(id, 1, 0, 0, 100);
    for (int i = 1; i <= 600; ++i) f.mouseMoved(id, 1, 0, i / 2, 100);
    f.mouseReleased(id, 1, 0, 0, 100);
    EXPECT_EQ(sizeOf(path), 4u * 601);
    EXPECT_EQ(at(150, 100), 0);
    EXPECT_EQ(at(300, 100), kPixBlank & 0xFFFFFF);  // the last point is not drawn

    // Freezing disarms: the next press is tracked and nothing is written.
    const auto cancelled = graphics().parent_path() / "cancelled.bin";
    arm(current(), cancelled);
    eval("PixFreeze(1)");
    EXPECT_TRUE(f.mousePressed(id, 1, 0, 5, 5));
    f.mouseReleased(id, 1, 0, 6, 6);
    EXPECT_FALSE(std::filesystem::exists(cancelled));
}

TEST_F(PixFrames_, FrameSizeFromTheWindowAndFromThePicture) {
    eval("PixSize(640, 480)");
    frames().windowResized(current().id, 4800 / 15, 3600 / 15);
    eval("PixFrame(0)");
    EXPECT_EQ(eval("PixFrameWidth * 1000 + PixFrameHeight"), 320240);
    EXPECT_EQ(picture().size(), QSize(320, 240));

    frames().windowResized(current().id, 100, 50);
    eval("PixFrame(1)");
    EXPECT_EQ(eval("PixFrameWidth * 1000 + PixFrameHeight"), 320240);
    EXPECT_EQ(current().width, 320);
}

}  // namespace
}  // namespace veltmark::userfunc
