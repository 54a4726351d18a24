/*
 * Draws a row of equally spaced lamps with at most one lit, and ignores the mouse. Its width spans
 * the lamps exactly: 8 lamps at pitch 12 and 10 pixels wide give 12 × 7 + 10 = 94 pixels.
 */
#include "gui/widgets/LampRow.h"

#include <QPainter>

#include "gui/PanelStyle.h"

namespace veltmark {

LampRow::LampRow(QWidget* parent, int count, int pitch, QSize lamp, Shape shape)
    : QWidget(parent), count_(count), pitch_(pitch), lamp_(lamp), shape_(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(count > 0 ? pitch * (count - 1) + lamp.width() : 0, lamp.height());
}

void LampRow::setLit(int index) {
    // Any index outside the row, such as -1 or count, means no lamp is lit.
    if (index < 0 || index >= count_) index = -1;
    if (index == lit_) return;
    lit_ = index;
    update();
}

void LampRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Only circles are antialiased; rectangles stay on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, shape_ == Shape::Circle);
    for (int i = 0; i < count_; ++i) {
        const QColor fill = i == lit_ ? PanelStyle::kLampOn : PanelStyle::kLampOff;
        p.setPen(fill.darker(160));
        p.setBrush(fill);
        if (shape_ == Shape::Circle)
            p.drawEllipse(QRectF(i * pitch_ + 0.5, 0.5, lamp_.width() - 1, lamp_.height() - 1));
        else
            p.drawRect(i * pitch_, 0, lamp_.width() - 1, lamp_.height() - 1);
    }
}

}  // namespace veltmark
