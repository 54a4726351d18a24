/*
 * Paints a checkable button as a cell, yellow when checked and light cyan when not, with its
 * caption centred; the border turns from grey to black while the mouse holds it.
 */
#include "gui/widgets/StepToggle.h"

#include <QPainter>

namespace veltmark {
namespace {

const QColor kStepOn(255, 255, 0);
const QColor kStepOff(128, 255, 255);

}  // namespace

StepToggle::StepToggle(QWidget* parent, const QString& caption) : QAbstractButton(parent) {
    setText(caption);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

void StepToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, isChecked() ? kStepOn : kStepOff);
    p.setPen(isDown() ? Qt::black : QColor(110, 110, 110));
    p.drawRect(r);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, text());
}

}  // namespace veltmark
