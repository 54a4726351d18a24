/*
 * Draws a row of lamps from a bit mask, a length past which lamps are dimmed, and one marked lamp;
 * each setter repaints only on a change. A lamp's place is its index times the pitch along the
 * row, which lampRect uses for painting and lampAt uses for the mouse. The mouse handlers change
 * nothing and only emit lamp indices. The index of the last press is kept so that a double click
 * reports its first press.
 */
#include "gui/widgets/LedRow.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

// A dimmed lamp keeps a trace of its colour on the panel face, so a step beyond a row's end still shows
// whether it is set.
QColor dimmed(const QColor& c) {
    // Each channel is one part lamp colour to two parts panel face.
    const QColor& face = PanelStyle::kFace;
    return QColor((c.red() + 2 * face.red()) / 3, (c.green() + 2 * face.green()) / 3, (c.blue() + 2 * face.blue()) / 3);
}

const QColor kMarkPen(255, 255, 160);

}  // namespace

LedRow::LedRow(QWidget* parent, int count, Qt::Orientation orientation, QSize lamp, int pitch, QColor on, QColor off)
    : QWidget(parent), count_(count), orientation_(orientation), lamp_(lamp), pitch_(pitch), on_(on), off_(off),
      length_(count) {
    // For example, 8 lamps at pitch 10, each 8x8, laid across give 70 + 8, so the widget is 78x8;
    // with no lamps it is one lamp's size.
    const int along = count > 0 ? pitch * (count - 1) : 0;
    resize(orientation == Qt::Horizontal ? QSize(along + lamp.width(), lamp.height())
                                         : QSize(lamp.width(), along + lamp.height()));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void LedRow::setBits(std::uint32_t bits) {
    if (bits == bits_) return;
    bits_ = bits;
    update();
}

void LedRow::setLength(int length) {
    length = std::clamp(length, 0, count_);
    if (length == length_) return;
    length_ = length;
    update();
}

void LedRow::setMarked(int lamp) {
    if (lamp < 0 || lamp >= count_) lamp = -1;
    if (lamp == marked_) return;
    marked_ = lamp;
    update();
}

int LedRow::lampAt(QPoint at) const {
    const int along = orientation_ == Qt::Horizontal ? at.x() : at.y();
    // Integer division picks the cell. With pitch 10, x 37 gives lamp 3, and a point past either
    // end clamps to the first or last lamp.
    return std::clamp(along / pitch_, 0, count_ - 1);
}

QRect LedRow::lampRect(int lamp) const {
    const int along = lamp * pitch_;
    return orientation_ == Qt::Horizontal ? QRect(QPoint(along, 0), lamp_) : QRect(QPoint(0, along), lamp_);
}

void LedRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int k = 0; k < count_; ++k) {
        QColor fill = (bits_ >> k) & 1u ? on_ : off_;
        if (k >= length_) fill = dimmed(fill);
        // The mark shows only in the outline colour, so the fill still tells the bit.
        p.setPen(k == marked_ ? kMarkPen : fill.darker(160));
        p.setBrush(fill);
        p.drawRect(lampRect(k).adjusted(0, 0, -1, -1));
    }
}

void LedRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = lampAt(event->position().toPoint());
    emit lampPressed(pressed_);
}

void LedRow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ < 0) return;
    emit lampDoubleClicked(pressed_);
}

void LedRow::mouseMoveEvent(QMouseEvent* event) { emit lampHovered(lampAt(event->position().toPoint())); }

}  // namespace veltmark
