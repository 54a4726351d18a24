#include "gui/widgets/Led.h"

#include <QPainter>

namespace veltmark {

Led::Led(QColor colour, QWidget* parent, int diameter) : QWidget(parent), colour_(colour), diameter_(diameter) {
    setFixedSize(sizeHint());
}

void Led::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    update();
}

void Led::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(on_ ? colour_ : colour_.darker(380));
    p.drawEllipse(QRectF(1, 1, diameter_, diameter_));
}

}  // namespace veltmark
