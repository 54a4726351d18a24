/*
 * Paints an antialiased disc outlined in a darker shade. colour() picks the panel's lamp-on or
 * lamp-off fill from the lit flag, and the lamp ignores the mouse.
 */
#include "gui/widgets/RoundLamp.h"

#include <QPainter>

#include "gui/PanelStyle.h"

namespace veltmark {

RoundLamp::RoundLamp(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void RoundLamp::setLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    update();
}

QColor RoundLamp::colour() const { return lit_ ? PanelStyle::kLampOn : PanelStyle::kLampOff; }

void RoundLamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour().darker(200), 1));
    p.setBrush(colour());
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace veltmark
