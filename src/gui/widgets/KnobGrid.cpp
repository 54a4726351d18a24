/*
 * Keeps a grid of knob values with an off-screen picture of their frames, and reports presses,
 * drags and releases as KnobMouse signals. Values are stored column by column, and each changed
 * value redraws only its own cell into picture_. paintEvent copies that picture whole, then
 * outlines the marked cell. A press fixes the cell in `cell_` and opens the press, and drags reuse
 * that cell. endPress closes the press on the last button's release, on hide, or when the watched
 * window is blocked, deactivated or hidden, emitting knobReleased once per press.
 */
#include "gui/widgets/KnobGrid.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/Desktop.h"
#include "gui/widgets/KnobPictures.h"

namespace veltmark {
namespace {

constexpr int kCell = Xtras::KnobPixels;

// Bits 1 left, 2 right and 4 middle, as KnobMouse hands them to the modules.
int designButtons(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int designShift(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// Mouse positions in the knob arithmetic's unit (twips), in single precision.
float twips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

// The cell a position in twips falls in, kept inside the grid for a press on its very edge.
std::int16_t cellAt(float twipsPos, int count) {
    // Rounds to the nearest twip, then divides by the cell size. The clamp keeps a position on the
    // right or bottom edge, or a negative one, inside the grid.
    const auto whole = static_cast<long>(std::nearbyint(twipsPos));
    return static_cast<std::int16_t>(std::clamp<long>(whole / Xtras::KnobSize, 0, count - 1));
}

}  // namespace

KnobGrid::KnobGrid(QWidget* parent, int columns, int rows)
    : QWidget(parent), columns_(columns), rows_(rows), values_(static_cast<std::size_t>(columns * rows), 0),
      picture_(columns * kCell, rows * kCell, QImage::Format_RGB32) {
    setFixedSize(picture_.size());
    setCursor(Qt::PointingHandCursor);
    // picture_ starts uninitialised, and drawing every cell covers it completely, since its size
    // is exactly columns × rows cells.
    for (int c = 0; c < columns_; ++c)
        for (int r = 0; r < rows_; ++r) drawKnob(c, r);
}

QRect KnobGrid::cellRect(int column, int row) { return {column * kCell, row * kCell, kCell, kCell}; }

void KnobGrid::drawKnob(int column, int row) {
    // Masking keeps a stored byte above 127 on one of the 128 frames.
    const int frame = KnobPictures::frameFor(value(column, row) & 127);
    QPainter p(&picture_);
    p.drawImage(cellRect(column, row).topLeft(), KnobPictures::set(set_), QRect(frame * kCell, 0, kCell, kCell));
}

void KnobGrid::setValues(std::span<const std::uint8_t> values) {
    // A shorter span updates only the leading cells; extra values beyond the grid are ignored.
    const std::size_t n = std::min(values.size(), values_.size());
    bool changed = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (values_[i] == values[i]) continue;
        values_[i] = values[i];
        // Index i maps to column i / rows_ and row i % rows_: with 4 rows, i = 9 is column 2, row
        // 1.
        drawKnob(static_cast<int>(i) / rows_, static_cast<int>(i) % rows_);
        changed = true;
    }
    if (changed) update();
}

void KnobGrid::setKnobSet(int set) {
    // An out-of-range set number is clamped to the nearest real set rather than rejected.
    set = std::clamp(set, 0, Xtras::KnobStyles - 1);
    if (set == set_) return;
    set_ = set;
    for (int c = 0; c < columns_; ++c)
        for (int r = 0; r < rows_; ++r) drawKnob(c, r);
    update();
}

void KnobGrid::setMarked(std::optional<QPoint> cell) {
    if (cell == marked_) return;
    marked_ = cell;
    update();
}

void KnobGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    if (!marked_) return;
    p.setPen(QPen(Qt::yellow, 1));
    p.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the 1-pixel outline inside the cell's own pixels.
    p.drawRect(cellRect(marked_->x(), marked_->y()).adjusted(0, 0, -1, -1));
}

// ---- the mouse ---------------------------------------------------------------------------------

void KnobGrid::mousePressEvent(QMouseEvent* event) {
    // Further buttons belong to the press already open; its first button's release is not the end.
    if (pressOpen_) return;
    // Opened before anything else, so presses of further buttons return early until endPress.
    pressOpen_ = true;
    const float x = twips(event->position().x());
    const float y = twips(event->position().y());
    cell_.KnobCol = cellAt(x, columns_);
    cell_.KnobRow = cellAt(y, rows_);
    const int value = Xtras::KnobValueFromMouse(cell_, x, y) & 127;
    // A dialog that blocks the window or a switch to another program takes the release away.
    watchedWindow_ = window();
    // The filter stays installed only while the press is open; endPress removes it.
    watchedWindow_->installEventFilter(this);
    // The press reports only the button that went down, while drags report every button held.
    emit knobPressed({cell_.KnobCol, cell_.KnobRow, designButtons(event->button()), designShift(event->modifiers()), value});
}

void KnobGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!pressOpen_) return;
    // Uses the cell the press fixed, even when the mouse is now over another cell or outside the
    // grid.
    const int value = Xtras::KnobValueFromDrag(cell_, twips(event->position().x()), twips(event->position().y())) & 127;
    emit knobDragged({cell_.KnobCol, cell_.KnobRow, designButtons(event->buttons()), designShift(event->modifiers()), value});
}

void KnobGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing one of several held buttons keeps the press open.
    if (event->buttons() == Qt::NoButton) endPress();
}

void KnobGrid::hideEvent(QHideEvent*) { endPress(); }

bool KnobGrid::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::Hide: endPress(); break;
    default: break;
    }
    // The event is passed on unchanged, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

void KnobGrid::endPress() {
    if (!pressOpen_) return;
    pressOpen_ = false;
    // The QPointer is null if the window was destroyed, and then there is no filter to remove.
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_.clear();
    emit knobReleased();
}

}  // namespace veltmark
