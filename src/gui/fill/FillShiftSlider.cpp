/*
 * Draws a track with a handle offset from the centre by position_ steps. A left-button drag sets
 * position_ from the sideways distance to the press point and sends positionChanged for each new
 * step. Release puts the handle back at 0. In a drag the signals come as pressed, then any
 * positionChanged, then released. Other buttons are ignored.
 */
#include "gui/fill/FillShiftSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veltmark {
namespace {
constexpr int kHandleWidth = 14;
}

FillShiftSlider::FillShiftSlider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(18);
    setToolTip(QStringLiteral("Shift position of Hold values"));
}

// The handle's centre travels from half a handle in from the left to half a handle in from the
// right, and 2·kRange steps share that span. For example, a width of 268 gives (268−14)/254 = 1
// pixel a step.
double FillShiftSlider::pixelsPerStep() const { return (width() - kHandleWidth) / (2.0 * kRange); }

void FillShiftSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    p.setPen(QPen(palette().color(QPalette::Mid), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kHandleWidth / 2.0, middle), QPointF(width() - kHandleWidth / 2.0, middle));
    const double centre = width() / 2.0 + position_ * pixelsPerStep();
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.setBrush(palette().color(dragging_ ? QPalette::Highlight : QPalette::Button));
    p.drawRoundedRect(QRectF(centre - kHandleWidth / 2.0, 1.5, kHandleWidth, height() - 3), 3, 3);
}

void FillShiftSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    pressX_ = event->position().x();
    emit pressed();
    update();
}

void FillShiftSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // Distance is measured from the press point, not from the middle, so pressing does not move
    // the handle. At 1 pixel a step, 10.6 pixels to the right rounds to step 11, and anything past
    // ±127 is held at the end.
    const int p = std::clamp(static_cast<int>(std::lround((event->position().x() - pressX_) / pixelsPerStep())), -kRange, kRange);
    // A move that stays on the same step sends nothing and does not repaint.
    if (p == position_) return;
    position_ = p;
    emit positionChanged(p);
    update();
}

void FillShiftSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    // Back to the middle without a change notice: the values keep the last rotation.
    dragging_ = false;
    position_ = 0;
    emit released();
    update();
}

}  // namespace veltmark
