/*
 * Draws lamps and numbers from the lists given to setLamps, keeping one lit flag per lamp. setLit
 * repaints only that lamp's rectangle, and paintEvent skips anything outside the area being
 * painted. Each painted region is added to repainted_, which takeRepainted hands out and clears.
 */
#include "gui/widgets/LampGrid.h"

#include <QPaintEvent>
#include <QPainter>

#include "gui/PanelStyle.h"

namespace veltmark {

namespace {
const QColor kOn(255, 0, 0);
const QColor kOff(128, 0, 0);
const QColor kOutline(128, 128, 128);
}  // namespace

LampGrid::LampGrid(QWidget* parent) : QWidget(parent) {
    // Presses pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void LampGrid::setLamps(std::vector<Lamp> lamps, std::vector<Number> numbers) {
    lamps_ = std::move(lamps);
    numbers_ = std::move(numbers);
    // A new layout resets every lamp to dark, and keeps lit_ the same size as lamps_.
    lit_.assign(lamps_.size(), false);
    update();
}

void LampGrid::setLit(int i, bool on) {
    // An index out of range, or no change, paints nothing.
    if (i < 0 || i >= lampCount() || lit_[static_cast<std::size_t>(i)] == on) return;
    lit_[static_cast<std::size_t>(i)] = on;
    update(lamps_[static_cast<std::size_t>(i)].place);
}

void LampGrid::setBits(int first, std::uint32_t bits) {
    // Bits past the last lamp fall on setLit's range check: first = 30 with bit 3 set lights lamp
    // 33 only if it exists.
    for (int b = 0; b < 32; ++b) setLit(first + b, ((bits >> b) & 1u) != 0);
}

QRegion LampGrid::takeRepainted() {
    QRegion r = repainted_;
    repainted_ = QRegion();
    return r;
}

void LampGrid::paintEvent(QPaintEvent* event) {
    repainted_ += event->region();
    QPainter p(this);
    const QRect area = event->rect();
    p.setPen(kOutline);
    for (std::size_t i = 0; i < lamps_.size(); ++i) {
        const Lamp& lamp = lamps_[i];
        if (!area.intersects(lamp.place)) continue;
        p.setBrush(lit_[i] ? kOn : kOff);
        // One pixel smaller, so the outline pen stays within the lamp's place.
        const QRect inner = lamp.place.adjusted(0, 0, -1, -1);
        if (lamp.round)
            p.drawEllipse(inner);
        else
            p.drawRect(inner);
    }
    if (numbers_.empty()) return;
    p.setFont(PanelStyle::smallFont());
    p.setPen(Qt::white);
    for (const Number& n : numbers_)
        if (area.intersects(n.place)) p.drawText(n.place, static_cast<int>(n.align), QString::number(n.value));
}

}  // namespace veltmark
