/*
 * Draws five knobs in one row, each a disc with a white pointer and a name underneath. The pointer
 * follows the value last passed to DrawKnob. Mouse press, move and release are turned into
 * FillMouse records in twips and sent out as signals. The strip never changes a value from the
 * mouse itself: it redraws only when DrawKnob is called.
 */
#include "gui/fill/FillKnobStrip.h"

#include <QPainter>
#include <QtMath>
#include <cmath>

#include "modules/steps/FillKnob.h"

namespace veltmark {
namespace {

// Each knob takes a 40-pixel square with its label row below, so the strip is fixed at 200 by 56
// pixels.
constexpr int kCell = 40;        // pixels a knob
constexpr int kLabelHeight = 16;
const char* const kNames[FillKnobStrip::kKnobs] = {"Start", "End", "Low", "High", "Scale"};

}  // namespace

FillKnobStrip::FillKnobStrip(QWidget* parent) : QWidget(parent) {
    setFixedSize(kKnobs * kCell, kCell + kLabelHeight);
}

void FillKnobStrip::DrawKnob(int knob, int value) {
    // A knob index outside 0..kKnobs-1 is ignored and leaves values_ untouched.
    if (knob < 0 || knob >= kKnobs) return;
    values_[knob] = value;
    // Only that knob's square is repainted; the label row under it never changes.
    update(knob * kCell, 0, kCell, kCell);
}

void FillKnobStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < kKnobs; ++k) {
        const QPointF centre(k * kCell + kCell / 2.0, kCell / 2.0);
        const double radius = kCell / 2.0 - 5;
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(90, 94, 100));
        p.drawEllipse(centre, radius, radius);
        // The pointer stands where the mouse gives this value: clockwise from straight down, 127 a turn.
        const double angle = (values_[k] + 1) * 2 * M_PI / 128;
        // In screen coordinates with y pointing down, angle 0 gives (0, 1), straight down. For
        // example, value 63 gives (63+1)·2π/128 = π, pointing straight up, and value 127 gives 2π,
        // straight down again.
        const QPointF tip = centre + QPointF(-std::sin(angle), std::cos(angle)) * (radius - 2);
        p.setPen(QPen(QColor(250, 250, 250), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, tip);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(k * kCell, kCell, kCell, kLabelHeight), Qt::AlignCenter, QString::fromLatin1(kNames[k]));
    }
}

FillMouse FillKnobStrip::mouse(const QMouseEvent& event) const {
    // kKnobSize twips span one 40-pixel cell, so each pixel is kKnobSize/40 twips, the same on
    // both axes.
    constexpr double kTwipsPerPixel = static_cast<double>(kKnobSize) / kCell;
    return fillMouse(event, kTwipsPerPixel, kTwipsPerPixel);
}

void FillKnobStrip::mousePressEvent(QMouseEvent* event) { emit pressed(mouse(*event)); }

void FillKnobStrip::mouseMoveEvent(QMouseEvent* event) { emit moved(mouse(*event)); }

void FillKnobStrip::mouseReleaseEvent(QMouseEvent* event) { emit released(mouse(*event)); }

}  // namespace veltmark
