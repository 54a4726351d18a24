/*
 * Keeps the sliders in an off-screen image, and paintEvent copies only the damaged rectangle to
 * the screen. setView sets the slider count, the grey split and the scale, so it must come before
 * drawAll or drawSlider. drawAll paints the strip under the base line and every slider up to
 * lastShown_. drawSlider repaints a single column. Positions are in twips, converted with
 * kTwipsPerPixel. A resize replaces the image with black and emits resized, and the owner must
 * draw again.
 */
#include "gui/fill/FillSliderPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/Desktop.h"

namespace veltmark {
namespace {

constexpr QSize kMinimumSize(768, 176);
constexpr float kBaseRowsTwips = 30;  // the two pixel rows under the value area

const QColor kBar(0, 255, 0);
const QColor kAboveBar(0, 96, 0);
const QColor kBarPastStages(96, 96, 96);
const QColor kAbovePastStages(64, 64, 64);

// Rounds to the nearest pixel. Slider s's right edge and slider s+1's left edge come from the same
// product, so neighbours meet with no gap.
int toPixels(float twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

}  // namespace

FillSliderPicture::FillSliderPicture(QWidget* parent)
    : QWidget(parent), image_(kMinimumSize, QImage::Format_RGB32) {
    setMinimumSize(kMinimumSize);
    setFixedHeight(kMinimumSize.height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);  // a move without a button shows the stage under the mouse
    // paintEvent covers every damaged pixel from the image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::black);
}

float FillSliderPicture::pictureWidth() const { return static_cast<float>(width() * kTwipsPerPixel); }

float FillSliderPicture::valueHeight() const { return static_cast<float>(height() * kTwipsPerPixel) - kBaseRowsTwips; }

void FillSliderPicture::setView(int lastShown, int lastIndex, int scale) {
    lastShown_ = lastShown;
    lastIndex_ = lastIndex;
    // A scale of zero or below falls back to 127, which keeps unitHeight in drawSlider finite and
    // positive.
    scale_ = scale > 0 ? scale : 127;
}

void FillSliderPicture::drawAll(const FillValues& values) {
    {
        QPainter p(&image_);
        const int base = toPixels(valueHeight());
        // Fills the rows from the base line to the bottom of the image.
        p.fillRect(0, base, image_.width(), image_.height() - base, palette().color(QPalette::Button));
    }
    // values must hold at least lastShown_+1 entries, since each shown slider reads its own index.
    for (int i = 0; i <= lastShown_; ++i) drawSlider(i, values[i]);
    update();
}

void FillSliderPicture::drawSlider(int stage, int value) {
    const float width = sliderWidth();
    // With scale 127, a value of 127 gives top 0 (a full bar), and a value of 0 gives top = base
    // (no bar).
    const float unitHeight = valueHeight() / static_cast<float>(scale_);
    const int left = toPixels(static_cast<float>(stage) * width);
    const int right = toPixels(static_cast<float>(stage + 1) * width);
    const int base = toPixels(valueHeight());
    // A value above the scale runs past the top of the picture.
    const int top = std::max(0, toPixels(valueHeight() - static_cast<float>(value) * unitHeight));
    // Stages past lastIndex_ are drawn in the grey pair of colours.
    const bool ownStage = stage <= lastIndex_;
    QPainter p(&image_);
    p.fillRect(left, top, right - left, base - top, ownStage ? kBar : kBarPastStages);
    p.fillRect(left, 0, right - left, top, ownStage ? kAboveBar : kAbovePastStages);
    p.setPen(Qt::black);
    p.drawLine(left, 0, left, base - 1);
    // The right edge line sits at pixel `right`, one past the fill. That is why the update
    // rectangle below is one pixel wider.
    p.drawLine(right, 0, right, base - 1);
    update(left, 0, right - left + 1, base);
}

void FillSliderPicture::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), image_, event->rect());
}

void FillSliderPicture::resizeEvent(QResizeEvent*) {
    // A resize that keeps the same size keeps the drawing and emits nothing.
    if (image_.size() == size()) return;
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::black);
    emit resized();
}

void FillSliderPicture::mousePressEvent(QMouseEvent* event) { emit pressed(fillMouse(*event, kTwipsPerPixel, kTwipsPerPixel)); }

void FillSliderPicture::mouseMoveEvent(QMouseEvent* event) { emit moved(fillMouse(*event, kTwipsPerPixel, kTwipsPerPixel)); }

}  // namespace veltmark
