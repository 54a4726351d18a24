/*
 * Checks the Image and ImgOut panels and the shared fractal drawing dialog. It covers what each
 * shows, how clicks and the clipboard change an Image's picture, how the dialog hands a drawing to
 * an Image or loads and saves picture files, and how ImgOut picks an Image slot and a pixel
 * attribute. Each modal dialog is answered by a ModalAnswer watcher created before the call that
 * opens it. Assigning a new file dialog answer destroys the old watcher, which stops looking.
 * Pixels are compared as packed integers turned into QRgb by shown().
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/fractals/FractalsCatalog.h"
#include "modules/fractals/fFrac.h"
#include "modules/fractals/frmImage.h"
#include "modules/fractals/frmImgOut.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::sendMouse;

constexpr int kSide = Raster128::kSide;
// Red is in the low byte, green in the next byte and blue in bits 16 to 23. For example, 200 + 256
// * 100 + 65536 * 50 becomes qRgb(200, 100, 50).
QRgb shown(std::int32_t c) { return qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

struct ImagePanelsTest : test::ClockPanelFixture {
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    void press(QWidget* w, Qt::MouseButton button, QPoint at = {10, 10}) {
        sendMouse(w, QEvent::MouseButtonPress, at, button, button);
        sendMouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    ImagexInstance& image() {
        type<Imagex>(TypeId::Imagex).Create();
        // Returns the module just created, taken from the last slot.
        return *type<Imagex>(TypeId::Imagex).at(type<Imagex>(TypeId::Imagex).slotCount() - 1);
    }
    // The file dialog that shows next picks `path`, or is cancelled for an empty one.
    static std::unique_ptr<ModalAnswer<QFileDialog>> choose(const QString& path) {
        // Held by unique_ptr so the caller can reassign it and end the previous watcher.
        return std::make_unique<ModalAnswer<QFileDialog>>([path](QFileDialog& d) {
            // An empty path rejects the dialog, as a cancel would.
            if (path.isEmpty()) {
                d.reject();
                return;
            }
            d.selectFile(path);
            static_cast<QDialog&>(d).accept();
        });
    }
};

TEST_F(ImagePanelsTest, TheImagePanelShowsItsPictureAndActsOnIt) {
    ImagexInstance& m = image();
    auto& panel = this->panel<frmImage>(TypeId::Imagex);
    EXPECT_EQ(panel.getButton()->toolTip(), "Get image from Fractal module");
    EXPECT_EQ(panel.fracButton()->text(), "Frac");
    EXPECT_EQ(panel.colourButton()->text(), "Colr");
    EXPECT_EQ(panel.dotBox()->text(), "Dot");
    EXPECT_EQ(panel.caption(ImagexInstance::kOffset)->text(), "Ofst");
    EXPECT_EQ(panel.inputButton(ImagexInstance::kX)->toolTip(), "X Location");
    const Raster128& design = ImagexInstance::designPicture();
    EXPECT_EQ(panel.picture()->image.pixel(40, 70), shown(design.pixel(40, 70))) << "a new Image shows the design picture";

    panel.getButton()->click();
    // The clipboard is not yet full, so Get leaves the Image without a picture.
    EXPECT_FALSE(m.hasPicture()) << "nothing posted";
    ImageClipboard& clipboard = engine.state<ImageClipboard>();
    // Each clipboard pixel holds its own index kept within 15 bits, in rows of kSide. So x 5, y 3
    // must show index 3 * kSide + 5 converted to 24-bit colour.
    for (int i = 0; i < kSide * kSide; ++i) clipboard.Pixels[i] = static_cast<std::int16_t>(i & 0x7FFF);
    clipboard.Full = true;
    panel.getButton()->click();
    EXPECT_TRUE(m.hasPicture());
    EXPECT_EQ(panel.picture()->image.pixel(5, 3), shown(Rgb15To24(3 * kSide + 5)));

    press(panel.colourButton(), Qt::LeftButton);
    EXPECT_EQ(m.ColourMode, 1);
    press(panel.colourButton(), Qt::RightButton);
    EXPECT_EQ(m.ColourMode, 7) << "the right button recolours at random";
    press(panel.picture(), Qt::RightButton, {5, 64});
    // The right click shifts the picture left with wraparound: the last column of row 3 now holds
    // what was column 0.
    EXPECT_EQ(panel.picture()->image.pixel(127, 3), shown(Rgb15To24(3 * kSide + 0))) << "shifted left";

    panel.dotBox()->click();
    EXPECT_TRUE(m.dotOn());
    // Once the X input is connected and the clock ticks, the dot is drawn white at x 20, y 0.
    connect(m, ImagexInstance::kX, "~  20");
    tick();
    panel.refresh();
    EXPECT_EQ(panel.picture()->image.pixel(20, 0), qRgb(255, 255, 255));
}

TEST_F(ImagePanelsTest, FracHandsTheDrawingOverOnOkAndNothingOnCancel) {
    ImagexInstance& m = image();
    auto& panel = this->panel<frmImage>(TypeId::Imagex);
    fFrac& dialog = fFrac::of(desktop);
    // of() returns the same dialog on each call, and OK or Cancel only hides it.
    EXPECT_EQ(&fFrac::of(desktop), &dialog) << "one dialog, kept between uses";
    EXPECT_EQ(dialog.windowTitle(), "Draw Fractal");
    EXPECT_EQ(dialog.algorithmList()->itemText(1), "Dragon!");
    EXPECT_EQ(dialog.colourButton()->text(), "RGB");

    // New draws a fresh fractal and OK hands it over. The record stores it through RgbTo15, while
    // Shown keeps the dialog's pixels unchanged.
    ModalAnswer<fFrac> keep([](fFrac& d) {
        d.button("New")->click();
        d.button("OK")->click();
    });
    panel.fracButton()->click();
    ASSERT_TRUE(keep.answered);
    EXPECT_FALSE(dialog.isVisible()) << "hidden, not closed for good";
    EXPECT_TRUE(m.hasPicture());
    EXPECT_EQ(m.rec().Pixels[0], RgbTo15(dialog.drawing().Box.Pixels[0]));
    EXPECT_EQ(m.Shown.Pixels, dialog.drawing().Box.Pixels);
    const auto kept = m.rec().Pixels;

    bool handedIn = false;
    ModalAnswer<fFrac> discard([&](fFrac& d) {
        // Checks, when the dialog opens, that it received the Image's current picture marked as
        // from a file and converted back with Rgb15To24.
        handedIn = d.drawing().FractalFromFile && d.drawing().Box.Pixels[9] == Rgb15To24(kept[9]);
        d.colourButton()->click();  // recolours the picture handed in
        d.button("Cancel")->click();
    });
    panel.fracButton()->click();
    ASSERT_TRUE(discard.answered);
    EXPECT_TRUE(handedIn) << "the Image's picture is handed in";
    // Cancel discards the recolouring, so the record stays as kept.
    EXPECT_EQ(m.rec().Pixels, kept);
}

TEST_F(ImagePanelsTest, TheDialogLoadsAndSavesPicturesAndSaysWhatItCannotRead) {
    QTemporaryDir dir;
    fFrac& dialog = fFrac::of(desktop);
    // A 200 by 100 picture is wider and shorter than the box. Loading copies its top left part and
    // leaves the rows below it black.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(qRgb(10, 20, 30));
    wide.setPixel(3, 4, qRgb(200, 100, 50));
    const QString bmp = dir.filePath(QStringLiteral("wide.bmp"));
    const QString gif = dir.filePath(QStringLiteral("wide.gif"));
    ASSERT_TRUE(wide.save(bmp, "BMP"));
    ASSERT_TRUE(wide.save(dir.filePath(QStringLiteral("wide.jpg")), "JPEG"));

    auto answer = choose(bmp);
    dialog.load();
    ASSERT_TRUE(answer->answered);
    const Raster128& box = dialog.drawing().Box;
    EXPECT_EQ(box.pixel(3, 4), 200 + 256 * 100 + 65536 * 50);
    EXPECT_EQ(box.pixel(127, 99), 10 + 256 * 20 + 65536 * 30) << "the top left corner";
    EXPECT_EQ(box.pixel(0, 100), 0) << "black below a smaller picture";
    EXPECT_TRUE(dialog.drawing().FractalFromFile);
    dialog.cycleColours();
    // Cycling swaps green and blue in this pixel, so 200, 100, 50 becomes 200, 50, 100.
    EXPECT_EQ(box.pixel(3, 4), 200 + 256 * 50 + 65536 * 100) << "the loaded picture recoloured";

    // Kept to compare against each cancelled or failed load that follows.
    const Raster128 before = box;
    answer = choose(QString());
    dialog.load();
    ASSERT_TRUE(answer->answered);
    EXPECT_EQ(box.Pixels, before.Pixels) << "a cancelled dialog changes nothing";

    // A file that is no picture, and a bitmap whose header claims 30000 x 30000 pixels without any.
    const QString huge = dir.filePath(QStringLiteral("huge.bmp"));
    const struct {
        QString path;
        QByteArray bytes;
    } bad[] = {
        {gif, QByteArray("GIF89a, but nothing after it")},
        {huge, QByteArray::fromHex("424d36000000000000003600000028000000307500003075000001001800000000000000000000000000"
                                   "000000000000000000000000")},
    };
    // Each bad file must bring up a message box naming its path and leave the box as it was.
    for (const auto& b : bad) {
        QFile file(b.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(b.bytes);
        file.close();
        answer = choose(b.path);
        QString message;
        // Made inside the loop, so each file gets its own watcher, which ends with that pass.
        ModalAnswer<QMessageBox> told([&](QMessageBox& box) {
            message = box.text();
            box.accept();
        });
        dialog.load();
        ASSERT_TRUE(told.answered) << b.path.toStdString();
        EXPECT_EQ(message, "Unable to Load: " + b.path);
        EXPECT_EQ(box.Pixels, before.Pixels);
    }

    answer = choose(dir.filePath(QStringLiteral("wide.jpg")));
    dialog.load();
    EXPECT_NE(box.Pixels, before.Pixels) << "JPEG is read too";

    const QString saved = dir.filePath(QStringLiteral("saved.bmp"));
    answer = choose(saved);
    dialog.save();
    ASSERT_TRUE(answer->answered);
    QImage back(saved);
    // Saved at the box size, kSide square, whatever size the loaded picture had.
    ASSERT_EQ(back.size(), QSize(kSide, kSide));
    EXPECT_EQ(back.pixel(3, 4), shown(box.pixel(3, 4)));
    // Saving also sets Copy, the picture that colour cycling starts from.
    EXPECT_EQ(dialog.drawing().Copy.Pixels, box.Pixels) << "the saved picture is what colour cycling starts from";
}

TEST_F(ImagePanelsTest, TheDialogZoomsIntoADraggedRectangle) {
    fFrac& dialog = fFrac::of(desktop);
    dialog.newFractal();
    const double width = dialog.drawing().Plane.X2 - dialog.drawing().Plane.X1;
    sendMouse(dialog.box(), QEvent::MouseButtonPress, QPointF(32, 32), Qt::LeftButton, Qt::LeftButton);
    sendMouse(dialog.box(), QEvent::MouseMove, QPointF(50, 40), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.box()->outline, QRect(QPoint(32, 32), QPoint(50, 40)));
    // The outline follows press and move, but the release point sets the zoom. From the press at
    // 32, 32, a release at 64, 48 spans 32 pixels, and the plane's width shrinks to a quarter.
    sendMouse(dialog.box(), QEvent::MouseButtonRelease, QPointF(64, 48), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(dialog.box()->outline);
    EXPECT_NEAR(dialog.drawing().Plane.X2 - dialog.drawing().Plane.X1, width / 4, 1e-9);
    // Choosing the dragon redraws at once and resets the plane, so X1 becomes -0.4.
    dialog.algorithmList()->activated(1);
    EXPECT_EQ(dialog.drawing().Algorithm, FractalDrawing::kDragon);
    EXPECT_DOUBLE_EQ(dialog.drawing().Plane.X1, -0.4 + 0.0) << "the dragon drew at once";
}

TEST_F(ImagePanelsTest, ImageOutListsTheImageSlotsAndItsAttributes) {
    type<ImgOut>(TypeId::ImgOut).Create();
    ImgOutInstance& o = *type<ImgOut>(TypeId::ImgOut).at(0);
    auto& panel = this->panel<frmImgOut>(TypeId::ImgOut);
    EXPECT_EQ(panel.attributeList()->count(), 12);
    EXPECT_EQ(panel.attributeList()->itemText(6), "Mag");
    EXPECT_EQ(panel.attributeList()->toolTip(), "Select Pixel  attribute");
    EXPECT_EQ(panel.imageList()->toolTip(), "Image Module to get pixel from");
    EXPECT_EQ(panel.dotBox()->text(), "D");
    EXPECT_EQ(panel.imageList()->count(), 1);

    for (int i = 0; i < 3; ++i) image();
    // The unloaded slot keeps its entry, so three Images give three entries and index 2 names the
    // third.
    type<Imagex>(TypeId::Imagex).Unload(1);
    panel.refresh();
    EXPECT_EQ(panel.imageList()->count(), 3);
    panel.imageList()->activated(2);
    panel.attributeList()->activated(9);
    EXPECT_EQ(o.Image, 2);
    EXPECT_EQ(o.Attribute, 9);
    {
        std::lock_guard lock(engine.mutex);
        // Set beyond the list's 12 items, written under the mutex like any engine write here.
        o.Attribute = 30;  // as a damaged file recalls it
    }
    panel.refresh();
    EXPECT_EQ(panel.attributeList()->currentIndex(), -1) << "no item shown for an attribute outside the list";
}

}  // namespace
}  // namespace veltmark
