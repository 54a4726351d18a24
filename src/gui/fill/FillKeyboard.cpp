/*
 * Draws a six-octave keyboard once into an image and paints two round markers over it: cyan for
 * middle C and red for the current note. The upper strip has twelve equal cells per octave with
 * the black ones filled; the lower strip has seven white keys per octave. KeyboardNoteAt turns a
 * position in twips into a note, upper cells giving any note and lower keys only white notes, and
 * mouse events go out as pressed, moved and released signals carrying a FillMouse.
 */
#include "gui/fill/FillKeyboard.h"

#include <QPainter>
#include <algorithm>

#include "engine/BasicMath.h"
#include "gui/Desktop.h"

namespace veltmark {
namespace {

constexpr int kOctaves = 6;
constexpr int kOctavePixels = 84;
constexpr int kCellPixels = 7;         // upper rows: twelve cells an octave
constexpr int kWhiteKeyPixels = 12;    // lower rows: seven white keys an octave
constexpr int kUpperRows = 31;
// One pixel wider than six octaves (6*84+1 = 505) so the right border line fits.
constexpr QSize kPictureSize(kOctaves * kOctavePixels + 1, 63);

constexpr int kOctaveTwips = 1260;
constexpr int kCellTwips = 105;
constexpr int kUpperTwips = 465;
constexpr int kMarkerTwips = 105;
// Pitch class of each white key, left to right.
constexpr int kWhiteClasses[7] = {0, 2, 4, 5, 7, 9, 11};
// The note marker's left edge within an octave for each white key, in twips; black keys sit in their cells.
constexpr int kWhiteMarkerLeft[12] = {45, 0, 225, 0, 405, 570, 0, 765, 0, 945, 0, 1140};
constexpr bool kBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
constexpr int kWhiteMarkerTop = 675;
constexpr int kBlackMarkerTop = 280;
constexpr int kMiddleCMarkerTop = 795;

QImage drawKeys() {
    QImage image(kPictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QColor blackKey(40, 70, 200);
    for (int o = 0; o < kOctaves; ++o) {
        const int x = o * kOctavePixels;
        for (int c = 0; c < 12; ++c) {
            // Only black cells are filled, and only in the upper strip; every cell gets a line at
            // its left edge.
            if (kBlack[c]) p.fillRect(x + c * kCellPixels, 0, kCellPixels, kUpperRows, blackKey);
            p.setPen(Qt::black);
            p.drawLine(x + c * kCellPixels, 0, x + c * kCellPixels, kUpperRows - 1);
        }
        // Lower strip lines every 12 pixels, one per white key.
        for (int w = 0; w < 7; ++w)
            p.drawLine(x + w * kWhiteKeyPixels, kUpperRows, x + w * kWhiteKeyPixels, kPictureSize.height() - 1);
    }
    p.setPen(Qt::black);
    p.drawLine(0, kUpperRows, kPictureSize.width() - 1, kUpperRows);
    p.drawRect(0, 0, kPictureSize.width() - 1, kPictureSize.height() - 1);
    return image;
}

}  // namespace

FillKeyboard::FillKeyboard(QWidget* parent) : QWidget(parent), keys_(drawKeys()) {
    setFixedSize(kPictureSize);
    setMouseTracking(true);  // a move shows the note under the mouse
}

int FillKeyboard::KeyboardNoteAt(float x, float y) {
    const int rx = basic::toInteger(x);
    // In the upper strip each 105-twip cell is one note, e.g. x 300 gives note 2.
    if (y <= kUpperTwips) return rx / kCellTwips;
    const int octave = rx / kOctaveTwips;
    const int within = basic::toInteger(x - static_cast<float>(kOctaveTwips * octave));
    // Below it the note is twelve per octave plus the white pitch class under x, with the key
    // number clamped to 0..6 so it always indexes kWhiteClasses.
    return 12 * octave + kWhiteClasses[std::clamp((within / kTwipsPerPixel) / kWhiteKeyPixels, 0, 6)];
}

void FillKeyboard::ShowNoteMarker(int note) {
    // Notes outside 0..71 hide the marker instead of placing it.
    noteMarkerShown_ = note >= 0 && note < 12 * kOctaves;
    if (noteMarkerShown_) {
        const int c = note % 12;
        // Black keys sit in their upper cell, e.g. note 13 at (105*13+15, 280) = (1380, 280);
        // white keys use the table plus the octave, e.g. note 14 at (225+1260, 675) = (1485, 675).
        noteMarker_ = kBlack[c] ? QPoint(kCellTwips * note + 15, kBlackMarkerTop)
                                : QPoint(kWhiteMarkerLeft[c] + kOctaveTwips * (note / 12), kWhiteMarkerTop);
    }
    update();
}

void FillKeyboard::placeMiddleCMarker(int leftTwips) {
    middleC_ = QPoint(leftTwips, kMiddleCMarkerTop);
    update();
}

void FillKeyboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, keys_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Marker size and positions are kept in twips and turned into pixels only here.
    const double size = static_cast<double>(kMarkerTwips) / kTwipsPerPixel;
    const auto marker = [&](QPoint twips, const QColor& colour) {
        p.setBrush(colour);
        p.drawEllipse(QRectF(static_cast<double>(twips.x()) / kTwipsPerPixel, static_cast<double>(twips.y()) / kTwipsPerPixel, size, size));
    };
    marker(middleC_, Qt::cyan);
    // Drawn after middle C so the note marker stays on top where they overlap.
    if (noteMarkerShown_) marker(noteMarker_, Qt::red);
}

void FillKeyboard::mousePressEvent(QMouseEvent* event) { emit pressed(fillMouse(*event, kTwipsPerPixel, kTwipsPerPixel)); }

void FillKeyboard::mouseMoveEvent(QMouseEvent* event) { emit moved(fillMouse(*event, kTwipsPerPixel, kTwipsPerPixel)); }

void FillKeyboard::mouseReleaseEvent(QMouseEvent* event) { emit released(fillMouse(*event, kTwipsPerPixel, kTwipsPerPixel)); }

}  // namespace veltmark
