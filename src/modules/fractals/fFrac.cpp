/*
 * Runs the dialog that draws fractals. The constructor lays out the box, the algorithm list and a
 * column of eight buttons, and wires each of them and the box's mouse handlers to members. Each
 * change to the picture goes through redraw: the FractalDrawing step runs under a busy cursor,
 * then the drawing's Box is copied into the view and the colour button's caption is refreshed.
 * readPicture decodes files for loading, save writes the Box as BMP, and a drag on the box picks
 * the two corners handed to the drawing on release.
 */
#include "modules/fractals/fFrac.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QSaveFile>
#include <mutex>
#include <optional>

#include "engine/Engine.h"
#include "engine/ProgramVersion.h"
#include "gui/Desktop.h"
#include "gui/PanelStyle.h"
#include "modules/random/RandomDraws.h"

namespace veltmark {
namespace {

constexpr int kSide = FractalDrawing::kSide;

// One button of the column. A null caption stands for the colour button, whose text is the colour
// order. A null act means the button is connected after the loop.
struct Command {
    const char* caption;
    const char* tip;
    void (fFrac::*act)();
};

// The file's top left corner, black where the picture is smaller than the box. Null when it does not
// decode; Qt's allocation limit turns a huge picture into such a failure instead of exhausting memory.
std::optional<Raster128> readPicture(const QString& path) {
    QImageReader reader(path);
    // Only the part of the top left 128 x 128 corner inside the picture is read. A 200 x 100 file
    // becomes 128 x 100, and rows 100 to 127 keep a fresh Raster128's zeros. With no known size,
    // no clip is set.
    if (reader.size().isValid()) reader.setClipRect(QRect(0, 0, kSide, kSide) & QRect(QPoint(0, 0), reader.size()));
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // In RGB32 each pixel is one QRgb, so a scanline reads as an array of them. The channels are
    // repacked as red + 256 green + 65536 blue, the layout RasterView::copy unpacks.
    image = image.convertToFormat(QImage::Format_RGB32);
    Raster128 picture;
    for (int y = 0; y < std::min(kSide, image.height()); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < std::min(kSide, image.width()); ++x)
            picture.Pixels[y * kSide + x] = qRed(line[x]) + 256 * qGreen(line[x]) + 65536 * qBlue(line[x]);
    }
    return picture;
}

}  // namespace

fFrac::fFrac(Engine& engine, QWidget* parent)
    : QDialog(parent), engine_(engine), box_(new RasterView(this)), cbAlgo_(new QComboBox(this)),
      cmdColr_(new QPushButton(this)) {
    setObjectName(QStringLiteral("frac"));
    setWindowTitle(QStringLiteral("Draw Fractal"));
    setModal(true);
    // The dialog is 232 x 204 pixels: the 128-pixel box and an 80-pixel button column with 8-pixel
    // margins, and eight buttons at a 24-pixel pitch.
    setFixedSize(8 + kSide + 8 + 80 + 8, 8 + 8 * 24 + 4);
    box_->move(8, 8);
    box_->setCursor(Qt::CrossCursor);
    cbAlgo_->setGeometry(8, 8 + kSide + 8, kSide, 22);
    cbAlgo_->setToolTip(QStringLiteral("Select Fractal Algorithm"));
    for (const char* name : FractalDrawing::kAlgorithmNames) cbAlgo_->addItem(QString::fromLatin1(name));
    connect(cbAlgo_, &QComboBox::activated, this, [this](int item) { chooseAlgorithm(item); });

    const Command commands[] = {
        {"New", "Draw new Fractal", &fFrac::newFractal},
        {"Again", "Draw Fractal Again", nullptr},
        {"Back", "Zoom Out", nullptr},
        {nullptr, "Cycle Color", &fFrac::cycleColours},
        {"Load", "Load .jpg, .bmp, or .gif File", &fFrac::load},
        {"Save", "Save image as .bmp", &fFrac::save},
        {"OK", "Keep Image and Exit", nullptr},
        {"Cancel", "Discard Image and Exit", nullptr},
    };
    int top = 8;
    for (const Command& c : commands) {
        QPushButton* b = c.caption ? new QPushButton(QString::fromLatin1(c.caption), this) : cmdColr_;
        b->setGeometry(8 + kSide + 8, top, 80, 22);
        b->setToolTip(QString::fromLatin1(c.tip));
        b->setAutoDefault(false);
        top += 24;
        if (c.act) connect(b, &QPushButton::clicked, this, [this, act = c.act] { (this->*act)(); });
    }
    // These caption lookups need the loop above to have made the buttons. Again and Back go
    // through redraw, so the box follows the drawing.
    connect(button("Again"), &QPushButton::clicked, this, [this] { redraw([&] { drawing_.again(); }); });
    connect(button("Back"), &QPushButton::clicked, this, [this] { redraw([&] { drawing_.back(); }); });
    connect(button("OK"), &QPushButton::clicked, this, &QDialog::accept);
    connect(button("Cancel"), &QPushButton::clicked, this, &QDialog::reject);
    cmdColr_->setText(QString::fromLatin1(drawing_.orderCaption()));

    box_->pressed = [this](QMouseEvent* e) { zoomPressed(e); };
    box_->moved = [this](QMouseEvent* e) { zoomMoved(e); };
    box_->released = [this](QMouseEvent* e) { zoomReleased(e); };
}

fFrac& fFrac::of(Desktop& desktop) {
    // The object name set in the constructor and the desktop as parent let later calls find this
    // same dialog.
    if (auto* dialog = desktop.findChild<fFrac*>(QStringLiteral("frac"), Qt::FindDirectChildrenOnly)) return *dialog;
    return *new fFrac(desktop.engine(), &desktop);
}

QPushButton* fFrac::button(const char* caption) const {
    // The colour button is skipped because its text is the changing colour order. Returns nullptr
    // when no button has the caption.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b != cmdColr_ && b->text() == QLatin1String(caption)) return b;
    return nullptr;
}

// Without a picture the box shows what it showed last, and colour cycling treats it as before.
bool fFrac::run(const Raster128* picture) {
    if (picture) redraw([&] { drawing_.takePicture(*picture); });
    return exec() == QDialog::Accepted;
}

template <class F>
void fFrac::redraw(F work) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    work();
    QApplication::restoreOverrideCursor();
    RasterView::copy(drawing_.Box, box_->image);
    box_->update();
    cmdColr_->setText(QString::fromLatin1(drawing_.orderCaption()));
}

std::pair<float, float> fFrac::draws() {
    // The engine lock is held across both draws, and the first draw is stored before the second is
    // taken.
    std::lock_guard lock(engine_.mutex);
    RandomDraws& random = engine_.state<RandomDraws>();
    const float r1 = random.Runtime();
    return {r1, random.Runtime()};
}

void fFrac::newFractal() {
    // Only the dragon uses draws. The other algorithms get zeros and never take the engine lock.
    const auto [r1, r2] = drawing_.Algorithm == FractalDrawing::kDragon ? draws() : std::pair<float, float>{0, 0};
    redraw([&] { drawing_.newFractal(r1, r2); });
}

void fFrac::chooseAlgorithm(int algorithm) {
    drawing_.Algorithm = algorithm;
    newFractal();
}

void fFrac::cycleColours() {
    redraw([&] { drawing_.cycleColours(); });
}

void fFrac::load() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Load an Image"), QString(),
                                                      QStringLiteral("Image (*.bmp *.jpg *.gif)"));
    if (path.isEmpty()) return;
    const std::optional<Raster128> picture = readPicture(path);
    // A file that fails to decode leaves the drawing and the box as they were.
    if (!picture) {
        QMessageBox::warning(this, QString::fromLatin1(kProgramTitle), QStringLiteral("Unable to Load: ") + path);
        return;
    }
    redraw([&] { drawing_.takePicture(*picture); });
}

// Written to a temporary file that replaces the chosen one only when complete.
void fFrac::save() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Image"), QString(),
                                                      QStringLiteral("Image BMP (*.bmp)"));
    if (path.isEmpty()) return;
    QImage image(kSide, kSide, QImage::Format_RGB32);
    RasterView::copy(drawing_.Box, image);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit()) {
        QMessageBox::warning(this, QString::fromLatin1(kProgramTitle), QStringLiteral("Unable to Save: ") + path);
        return;
    }
    // The drawing is told it was saved only after the commit succeeded.
    drawing_.saved();
}

void fFrac::zoomPressed(QMouseEvent* event) {
    dragging_ = true;
    // Both corners start at the pressed pixel, so the outline is empty until the mouse moves.
    from_ = to_ = RasterView::pixelAt(event);
    box_->outline = QRect(from_, to_);
    box_->update();
}

void fFrac::zoomMoved(QMouseEvent* event) {
    if (!dragging_) return;
    // Qt keeps sending moves while the button is held, so this corner can fall outside 0..127 once
    // the mouse leaves the box.
    to_ = RasterView::pixelAt(event);
    box_->outline = QRect(from_, to_);
    box_->update();
}

// A click without a drag maps no area and draws nothing.
void fFrac::zoomReleased(QMouseEvent* event) {
    if (!dragging_) return;
    dragging_ = false;
    to_ = RasterView::pixelAt(event);
    // The outline is cleared before the redraw, so the repaint shows the new picture without the
    // rectangle.
    box_->outline.reset();
    redraw([&] { drawing_.draw(from_.x(), from_.y(), to_.x(), to_.y()); });
}

}  // namespace veltmark
