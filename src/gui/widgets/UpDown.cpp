/*
 * Turns presses on the two halves of a widget into single steps of a clamped value. A press picks
 * the direction in held_, steps once and starts the repeat timer; a release clears held_ and stops
 * the timer. held_ also tells paintEvent which half to draw sunken, so the picture follows the
 * mouse. Values set from outside are clamped but never emitted.
 */
#include "gui/widgets/UpDown.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

// The pause before a held arrow repeats, and the pace of the repeats.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 60;

}  // namespace

UpDown::UpDown(QWidget* parent, int minimum, int maximum)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), value_(minimum) {
    setFocusPolicy(Qt::NoFocus);
    // The timer starts with the 400 ms delay, and its first timeout switches it to 60 ms, so a
    // held arrow steps at press, then at 400, 460, 520 ms and so on.
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(kRepeatIntervalMs);
        step();
    });
}

void UpDown::setValue(int value) {
    value_ = std::clamp(value, minimum_, maximum_);
}

void UpDown::setMaximum(int maximum) {
    maximum_ = std::max(maximum, minimum_);
    value_ = std::clamp(value_, minimum_, maximum_);
}

void UpDown::step() {
    // At either end of the range a step changes nothing and emits nothing; for example, value 5 in
    // 0..5 with the upper arrow held.
    const int next = std::clamp(value_ + held_, minimum_, maximum_);
    if (next == value_) return;
    value_ = next;
    emit valueChanged(value_);
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // A press above the middle counts as up; on a 21-pixel height the split falls at 10.5.
    held_ = event->position().y() < height() / 2.0 ? 1 : -1;
    update();
    step();
    repeat_.start(kRepeatDelayMs);
}

void UpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    held_ = 0;
    repeat_.stop();
    update();
}

void UpDown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const QRect r = halves[i];
        const bool down = held_ == (i == 0 ? 1 : -1);
        p.fillRect(r, down ? PanelStyle::kButtonFace.darker(115) : PanelStyle::kButtonFace);
        p.setPen(down ? QColor(90, 90, 90) : Qt::white);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(down ? Qt::white : QColor(90, 90, 90));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());

        // A small solid triangle, pointing up on the upper half and down on the lower one.
        const QPointF c = QRectF(r).center() + QPointF(0.5, 0.5);
        const qreal w = std::min(3.5, r.width() / 4.0);
        const qreal h = std::min(3.5, r.height() / 2.0);
        const qreal dir = i == 0 ? -1 : 1;
        const QPolygonF arrow{{c.x() - w, c.y() - dir * h / 2}, {c.x() + w, c.y() - dir * h / 2}, {c.x(), c.y() + dir * h / 2}};
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? Qt::black : QColor(120, 120, 120));
        p.drawPolygon(arrow);
        // Antialiasing is turned off again so that the next half's bevel lines stay sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
    }
}

}  // namespace veltmark
