/*
 * Holds drawing shared by the clock panels. GateLamp is a round lamp that repaints only when its
 * state changes. showDurationMode sets a duration caption's text and colour from the instance's
 * mode.
 */
#include "modules/clocks/frmClockFrame.h"

#include <QPainter>

namespace veltmark {
namespace {

const QColor kMarked(255, 255, 0);

}  // namespace

GateLamp::GateLamp(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void GateLamp::setLit(bool lit) {
    // Repainting only on a change keeps the display timer from redrawing every lamp each time.
    if (lit == lit_) return;
    lit_ = lit;
    update();
}

QColor GateLamp::colour() const { return lit_ ? PanelStyle::kLampOn : PanelStyle::kLampOff; }

void GateLamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour().darker(200), 1));
    p.setBrush(colour());
    // The half-pixel inset keeps the antialiased outline inside the widget.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void showDurationMode(QWidget& label, DurationMode mode, const QString& plain) {
    QString caption = plain;
    // Turbo and Hold replace the caption, and every mode but Code is yellow; e.g. Turbo shows
    // "Turbo" in yellow.
    if (mode == DurationMode::Turbo) caption = QStringLiteral("Turbo");
    if (mode == DurationMode::Hold) caption = QStringLiteral("Hold");
    const QColor colour = mode == DurationMode::Code ? PanelStyle::kText : kMarked;
    // A label and a check box both carry their caption as "text".
    if (label.property("text").toString() != caption) label.setProperty("text", caption);
    // The palette is left alone when its colour already matches, so nothing is redrawn needlessly.
    if (label.palette().color(QPalette::WindowText) == colour) return;
    QPalette p = label.palette();
    p.setColor(QPalette::WindowText, colour);
    label.setPalette(p);
}

}  // namespace veltmark
