/*
 * Paints a lamp box in its on or off colour with a darker outline; setLit schedules a repaint only
 * when the state changes.
 */
#include "gui/widgets/Led.h"

#include <QPainter>

namespace veltmark {

Led::Led(QWidget* parent, QColor off, QColor on) : QWidget(parent), off_(off), on_(on) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Led::setLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    update();
}

void Led::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor fill = lit_ ? on_ : off_;
    p.setPen(fill.darker(160));
    p.setBrush(fill);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace veltmark
