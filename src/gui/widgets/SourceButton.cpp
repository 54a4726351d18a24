/*
 * Paints a bevelled box with light top and left edges and dark bottom and right edges. While
 * pressed the edges swap and the face darkens. The text is then drawn left-aligned and elided to
 * fit.
 */
#include "gui/widgets/SourceButton.h"

#include <QPainter>

#include "gui/PanelStyle.h"

namespace veltmark {

SourceButton::SourceButton(QWidget* parent) : QAbstractButton(parent), face_(PanelStyle::kButtonFace) {
    setFont(PanelStyle::smallFont());
    setFocusPolicy(Qt::NoFocus);
}

void SourceButton::setFace(const QColor& face) {
    face_ = face;
    update();
}

void SourceButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, isDown() ? face_.darker(115) : face_);
    p.setPen(isDown() ? QColor(90, 90, 90) : Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(isDown() ? Qt::white : QColor(90, 90, 90));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(isEnabled() ? Qt::black : QColor(120, 120, 120));
    // The inset of three pixels on the left and two on the right keeps the text off the bevel
    // lines; grey text marks a disabled button.
    const QRect inner = r.adjusted(3, 0, -2, 0);
    p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(text(), Qt::ElideRight, inner.width()));
}

}  // namespace veltmark
