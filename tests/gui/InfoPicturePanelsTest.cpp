/*
 * Exercises the picture panel and the picture-button panel: loading files through file dialogs,
 * refusing files that hold no picture, shift-delete, the picture viewer window, and the page
 * request raised when a box lies past the desktop's edge. The fixture writes its files into a
 * QTemporaryDir, either solid-colour PNGs of a chosen size or plain text under a picture
 * extension. answerFile and answerMessage wrap ModalAnswer so that the next file dialog or message
 * box is answered and its title or text captured. Tests read or clear the changed-since-save flag
 * under engine.mutex to tell which actions count as edits.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "modules/display/DisplayCatalog.h"
#include "modules/display/frmInfo.h"
#include "modules/display/frmInfoButPic.h"
#include "modules/display/frmInfoPic.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct InfoPicturePanelsTest : test::ClockPanelFixture {
    // Lives as long as the fixture, so every file written by picture or textFile stays readable
    // for the whole test.
    QTemporaryDir dir;

    bool modified() {
        std::lock_guard lock(engine.mutex);
        return engine.utilities.ChangedSinceSave;
    }
    void unmodify() {
        std::lock_guard lock(engine.mutex);
        engine.utilities.SetModified(false);
    }
    // Saves a width x height PNG and returns its path; a failed save fails the test but the path
    // is still returned.
    QString picture(const char* name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(200, 40, 40));
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Writes text under the given name, so the extension can claim a picture format that the
    // contents do not match.
    QString textFile(const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture");
        return path;
    }
};

// Answers the next file dialog with path and notes its title.
std::unique_ptr<ModalAnswer<QFileDialog>> answerFile(const QString& path, QString& title) {
    // title is captured by reference and must outlive the returned answer; the file is selected
    // before accepting so the dialog returns that path.
    return std::make_unique<ModalAnswer<QFileDialog>>([path, &title](QFileDialog& d) {
        title = d.windowTitle();
        d.selectFile(path);
        static_cast<QDialog&>(d).accept();
    });
}

std::unique_ptr<ModalAnswer<QMessageBox>> answerMessage(QString& text) {
    // text is captured by reference and must outlive the returned answer.
    return std::make_unique<ModalAnswer<QMessageBox>>([&text](QMessageBox& box) {
        text = box.text();
        box.accept();
    });
}

TEST_F(InfoPicturePanelsTest, TheCornerButtonLoadsAPictureThePanelTakesItsSizeAndShiftDeletes) {
    type<InfoPic>(TypeId::InfoPic).Create();
    auto& panel = this->panel<frmInfoPic>(TypeId::InfoPic);
    // 720 twips at 15 twips per pixel is 48 pixels a side.
    EXPECT_EQ(panel.size(), QSize(48, 48)) << "720 twips as designed";
    unmodify();

    QString title;
    auto answer = answerFile(picture("red.png", 11, 11), title);
    // A press alone opens the file dialog; refresh afterwards is what applies the new size to the
    // panel.
    QTest::mousePress(panel.loadButton(), Qt::LeftButton);
    ASSERT_TRUE(answer->answered);
    EXPECT_EQ(title, "Load an Image");
    panel.refresh();
    // The panel takes the picture's own pixel size.
    EXPECT_EQ(panel.size(), QSize(11, 11)) << "165 x 165 twips";
    EXPECT_EQ(panel.pictureArea()->pixmap().size(), QSize(11, 11));
    // The tooltip joins the record's name, the picture's pixel size and the full path.
    EXPECT_EQ(panel.pictureArea()->toolTip(), "InfoPic-1 (11x11) " + dir.filePath(QStringLiteral("red.png")));
    EXPECT_TRUE(modified());

    // A file that is no picture keeps the one shown, silently.
    unmodify();
    // notes.png holds text, so it cannot be decoded; the panel keeps red.png and the flag stays
    // clear.
    auto other = answerFile(textFile("notes.png"), title);
    QTest::mousePress(panel.loadButton(), Qt::LeftButton);
    ASSERT_TRUE(other->answered);
    panel.refresh();
    EXPECT_EQ(panel.pictureArea()->pixmap().size(), QSize(11, 11));
    EXPECT_EQ(type<InfoPic>(TypeId::InfoPic).at(0)->fileName(), dir.filePath(QStringLiteral("red.png")).toStdString());
    EXPECT_FALSE(modified());

    // The same button with Shift deletes the record instead of loading.
    QTest::mousePress(panel.loadButton(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(type<InfoPic>(TypeId::InfoPic).Recs[0].live());
    EXPECT_TRUE(modified());
}

TEST_F(InfoPicturePanelsTest, CtrlWithTheReleaseChoosesThePictureAndAPlainReleaseShowsIt) {
    type<InfoButPic>(TypeId::InfoButPic).Create();
    auto& panel = this->panel<frmInfoButPic>(TypeId::InfoButPic);
    EXPECT_EQ(panel.nameLabel()->text(), "Pic-1");
    QString message;
    {
        // Before any picture is chosen, a plain click reports the missing file with an empty name.
        // QTRY_VERIFY keeps processing events until the box has been answered.
        auto told = answerMessage(message);
        QTest::mouseClick(panel.pictureButton(), Qt::LeftButton);
        QTRY_VERIFY(told->answered);
        EXPECT_EQ(message, "Image File Not Found: ");
    }
    unmodify();
    QString title;
    {
        auto answer = answerFile(picture("dot.png", 10, 10), title);
        // Ctrl with the click opens the file dialog instead of the viewer, and a readable choice
        // marks the patch.
        QTest::mouseClick(panel.pictureButton(), Qt::LeftButton, Qt::ControlModifier);
        QTRY_VERIFY(answer->answered);
        EXPECT_EQ(title, "Load an Image");
        EXPECT_TRUE(modified());
    }
    {
        // A file that is no picture is refused with a message; the button keeps its picture.
        unmodify();
        // Both answers are installed at once: the file dialog picks notes.gif, then the message
        // box that refuses it is answered.
        auto answer = answerFile(textFile("notes.gif"), title);
        auto told = answerMessage(message);
        QTest::mouseClick(panel.pictureButton(), Qt::LeftButton, Qt::ControlModifier);
        QTRY_VERIFY(told->answered);
        EXPECT_EQ(message, "Image File Not Readable: " + dir.filePath(QStringLiteral("notes.gif")));
        EXPECT_FALSE(modified());
    }
    QString caption;
    QSize size;
    QSize shown;
    ModalAnswer<frmInfoButPicImage> view([&](frmInfoButPicImage& window) {
        caption = window.windowTitle();
        size = window.size();
        shown = window.pictureArea()->pixmap().size();
        window.reject();
    });
    // A plain click now opens the viewer on dot.png, the refused file having left the record
    // unchanged.
    QTest::mouseClick(panel.pictureButton(), Qt::LeftButton);
    QTRY_VERIFY(view.answered);
    EXPECT_EQ(caption, "dot.png");
    // The window's size does not follow the 10 x 10 picture it shows.
    EXPECT_EQ(size, QSize(20, 40)) << "300 x 600 twips";
    EXPECT_EQ(shown, QSize(10, 10));
    EXPECT_EQ(type<InfoButPic>(TypeId::InfoButPic).at(0)->fileName(), dir.filePath(QStringLiteral("dot.png")).toStdString());
}

// A file named in a patch that exists but is no picture: the window says so.
TEST_F(InfoPicturePanelsTest, ThePictureWindowSaysWhenItsFileIsNoPicture) {
    // Built directly from a file name and a position, with no parent.
    frmInfoButPicImage window(nullptr, textFile("notes.bmp").toStdString(), QPoint(10, 10));
    EXPECT_TRUE(window.pictureArea()->pixmap().isNull());
    EXPECT_TRUE(window.pictureArea()->text().startsWith("The file could not be read as a picture"));
    EXPECT_EQ(window.windowTitle(), "Info Button Picture");
}

// A box dropped past the right edge while page flip is off stays; once page flip is on, the next tick
// moves it to the East page and its panel takes the main window there.
TEST_F(InfoPicturePanelsTest, ABoxLeftPastAnEdgeTakesTheDesktopToThatPageOncePageFlipIsOn) {
    {
        std::lock_guard lock(engine.mutex);
        // Left 5000 plus the default width of 1680 twips puts the box's right side at 6680, past
        // EdgeRight 6000.
        lists.EdgeRight = 6000;
        lists.EdgeBottom = 6000;
        type<Info>(TypeId::Info).Create();
        type<Info>(TypeId::Info).at(0)->Left = 5000;
    }
    auto& panel = this->panel<frmInfo>(TypeId::Info);
    // Records every page the desktop is asked to show.
    QSignalSpy asked(&desktop, &Desktop::pageRequested);
    {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    panel.refresh();
    // With page flip off the tick leaves the box where it is and asks for no page.
    EXPECT_EQ(asked.count(), 0);
    {
        std::lock_guard lock(engine.mutex);
        engine.utilities.PageFlip = true;
        lists.ClockTick();
    }
    panel.refresh();
    ASSERT_EQ(asked.count(), 1);
    // Exactly one request, carrying page 1.
    EXPECT_EQ(asked[0][0].toInt(), 1);
}

}  // namespace
}  // namespace veltmark
