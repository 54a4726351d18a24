/*
 * Draws one knob and turns mouse presses and drags into values 0..127. A left press asks Xtras for
 * the value under the mouse, in twips, unless exactly one preset modifier is held; a drag asks
 * Xtras for the value from the same `cell_` that the press passed in. turnTo is the one path that
 * both repaints and emits valueChanged, so values set from code through setValue stay silent.
 * paintEvent draws the body in one of the kLooks colours and a pointer line worked out from
 * value_.
 */
#include "gui/widgets/Knob.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "gui/Desktop.h"

namespace veltmark {
namespace {

struct KnobLook {
    QColor body;
    QColor rim;
    QColor pointer;
};
// The three picture sets: light, dark and the default blue.
const KnobLook kLooks[Xtras::KnobStyles] = {
    {QColor(220, 220, 214), QColor(120, 120, 120), QColor(20, 20, 20)},
    {QColor(40, 40, 40), QColor(10, 10, 10), QColor(255, 200, 60)},
    {QColor(70, 110, 170), QColor(30, 50, 90), QColor(255, 255, 255)},
};

// Mouse positions in the knob arithmetic's unit (twips), in single precision.
float twips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

}  // namespace

Knob::Knob(QWidget* parent, int style) : QWidget(parent), style_(style) {
    setFixedSize(Xtras::KnobPixels, Xtras::KnobPixels);
    setCursor(Qt::PointingHandCursor);
}

void Knob::setValue(int value) {
    if (value == value_) return;
    value_ = value;
    update();
}

void Knob::setStyle(int style) {
    // Wraps any style, negative ones too, into 0..KnobStyles-1: with three styles, -1 gives ((-1 %
    // 3) + 3) % 3 = 2.
    style_ = ((style % Xtras::KnobStyles) + Xtras::KnobStyles) % Xtras::KnobStyles;
    update();
}

void Knob::turnTo(int value) {
    // A press or drag that lands on the current value emits nothing.
    if (value == value_) return;
    setValue(value);
    emit valueChanged(value);
}

void Knob::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPointF at = event->position();
    const int underMouse = Xtras::KnobValueFromMouseRow0(cell_, twips(at.x()), twips(at.y()));
    if (presets_) {
        // The modifiers are compared as a whole, so Shift+Ctrl matches no case and the value under
        // the mouse is used.
        switch (event->modifiers().toInt()) {
        case Qt::ShiftModifier: return turnTo(presets_->shift);
        case Qt::AltModifier: return turnTo(presets_->alt);
        case Qt::ControlModifier: return turnTo(presets_->ctrl);
        default: break;
        }
    }
    turnTo(underMouse);
}

void Knob::mouseMoveEvent(QMouseEvent* event) {
    // Moves without the left button, or with Shift held, leave the value alone.
    if (!(event->buttons() & Qt::LeftButton) || (event->modifiers() & Qt::ShiftModifier)) return;
    const QPointF at = event->position();
    turnTo(Xtras::KnobValueFromDrag(cell_, twips(at.x()), twips(at.y())));
}

void Knob::paintEvent(QPaintEvent*) {
    // The constructor stores its style without wrapping it, so the look index is reduced again
    // here.
    const KnobLook& look = kLooks[style_ % Xtras::KnobStyles];
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(look.rim, 1.5));
    p.setBrush(look.body);
    p.drawEllipse(body);
    // The dial reads clockwise from the left: value 32 points left, 64 up, 96 right, 0 and 127 down.
    const double turn = ((value_ + 96) & 127) * 2 * std::numbers::pi / 127;
    const QPointF centre = body.center();
    const double reach = body.width() / 2 - 2;
    // Screen y grows downward, so the negated sine sends turns near a quarter turn upward. For
    // value 64: (160 & 127) = 32, turn ≈ 1.58 rad, and the tip lands near (centre.x + 0.01·reach,
    // centre.y − reach).
    const QPointF tip = centre + QPointF(-std::cos(turn) * reach, -std::sin(turn) * reach);
    p.setPen(QPen(look.pointer, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, tip);
}

}  // namespace veltmark
