/*
 * Draws the columns of a slider panel in one child widget and turns mouse input on them into
 * stroke and hover signals. showValues caches the values, the limit and the current stage, and
 * schedules repaints only for columns whose look changed; paintEvent then paints just the columns
 * that the dirty rectangle touches. Mouse positions go through onPanel into panel pixels before
 * slide_geometry's HitTest, stageAt and valueAt read them. stroking_ is the shared state: a press
 * sets it, and a release, a hide or the loss of window activation clear it through loseStroke,
 * which emits strokeEnded once.
 */
#include "modules/sliders/frmSlideColumns.h"

#include <QMouseEvent>
#include <QPainter>

#include "gui/PanelStyle.h"
#include "modules/sliders/SlideGeometry.h"

namespace veltmark {
namespace {

using namespace slide_geometry;

const QColor kMarker(128, 0, 0);
const QColor kCurrentMarker(255, 0, 0);
const QColor kMarkerBorder(128, 128, 128);
const QColor kBack(0, 128, 0);
const QColor kBackBorder(0, 0, 0);
const QColor kBar(0, 255, 0);

// Rows of a column, in panel pixels: the marker, the bar's background and the stage number.
constexpr int kMarkerTop = 2;
constexpr int kMarkerHeight = 7;
constexpr int kBackTop = 11;
constexpr int kBackHeight = 68;
constexpr int kNumberTop = 78;
constexpr int kNumberHeight = 8;

// A shape as the panel draws its rectangles: filled, with a one-pixel border inside its bounds.
void shape(QPainter& p, QRect r, const QColor& fill, const QColor& border) {
    if (r.isEmpty()) return;
    p.fillRect(r, fill);
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

SlideColumns::SlideColumns(QWidget* panel, int stages, int pitch)
    : QWidget(panel), stages_(stages), pitch_(pitch), values_(static_cast<std::size_t>(stages), 0) {
    // The widget starts at panel x kFirstColumn and is stages * pitch wide, so its x 0 is panel x
    // kFirstColumn; onPanel adds that offset back.
    setGeometry(kFirstColumn, 0, stages * pitch, kHeight);
    setMouseTracking(true);  // the readout follows the pointer
    QFont numbers = PanelStyle::smallFont();
    numbers.setPixelSize(7);
    setFont(numbers);
}

QRect SlideColumns::columnRect(int stage) const { return {stage * pitch_, 0, pitch_, kHeight}; }

QPointF SlideColumns::onPanel(QPointF at) const { return at + QPointF(kFirstColumn, 0); }

QRect SlideColumns::barRect(int stage) const {
    // The bar grows up from kBarBase with a height taken from the value against limit_, and is
    // inset by one pixel on each side of the column.
    const int h = barHeight(values_[stage], limit_);
    return {columnLeft(stage, pitch_) + 1, kBarBase - h, pitch_ - 2, h};
}

void SlideColumns::showValues(std::span<const std::uint8_t> values, int limit, int current) {
    const bool rescaled = limit != limit_;
    limit_ = limit;
    for (int k = 0; k < stages_; ++k) {
        // This is true when k is the old or the new current stage but not both. With current_ 3
        // and current 5, columns 3 and 5 repaint; with both at 5, neither repaints for the marker.
        const bool marked = (k == current) != (k == current_);
        // A change of limit rescales every bar, so every column repaints. `values` must hold at
        // least stages_ entries.
        if (!rescaled && !marked && values[k] == values_[k]) continue;
        values_[k] = values[k];
        update(columnRect(k));
    }
    // This is stored only after the loop, because the loop compares against the old current stage.
    current_ = current;
}

void SlideColumns::paintColumn(QPainter& p, int stage) const {
    const int x = stage * pitch_;
    // The markers of the narrowest columns keep a gap of one pixel.
    const int markerWidth = pitch_ == 5 ? 4 : pitch_ - 2;
    shape(p, QRect(x + 1, kMarkerTop, markerWidth, kMarkerHeight), stage == current_ ? kCurrentMarker : kMarker,
          kMarkerBorder);
    shape(p, QRect(x, kBackTop, pitch_, kBackHeight), kBack, kBackBorder);
    QRect bar = barRect(stage);
    bar.translate(-kFirstColumn, 0);
    // The bar is filled and bordered in one colour. A zero-height bar is skipped by shape.
    shape(p, bar, kBar, kBar);
    p.setPen(PanelStyle::kText);
    p.drawText(QRect(x, kNumberTop, pitch_, kNumberHeight), Qt::AlignCenter, QString::number(stage));
}

void SlideColumns::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    // Columns come from integer division of the dirty edges. With pitch 10 and a dirty x range of
    // 15..34, columns 1..3 repaint; last is clamped to the final stage.
    const int first = std::max(0, dirty.left() / pitch_);
    const int last = std::min(stages_ - 1, dirty.right() / pitch_);
    for (int k = first; k <= last; ++k) paintColumn(p, k);
}

void SlideColumns::mousePressEvent(QMouseEvent* event) {
    const QPointF at = onPanel(event->position());
    const std::optional<Hit> hit = HitTest(at.x(), at.y(), stages_, pitch_, limit_);
    // Ignoring the event passes the press on to the parent panel.
    if (!hit) return event->ignore();  // the panel drags on a left press
    // A further button during a stroke changes nothing: the stroke ends at the first release.
    if (stroking_) return;
    stroking_ = true;
    emit strokeStarted(hit->stage, hit->value);
}

void SlideColumns::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = onPanel(event->position());
    if (stroking_) {
        // During a stroke the move reports the stage and value under the pointer without a hit
        // test, so the stroke keeps going outside the drawing area.
        emit strokeMoved(event->buttons() == Qt::LeftButton, stageAt(at.x(), pitch_), valueAt(at.y(), limit_));
        return;
    }
    const std::optional<Hit> hit = HitTest(at.x(), at.y(), stages_, pitch_, limit_);
    emit hovered(hit ? hit->stage : -1);
}

void SlideColumns::mouseReleaseEvent(QMouseEvent*) { loseStroke(); }

void SlideColumns::loseStroke() {
    if (!stroking_) return;
    stroking_ = false;
    emit strokeEnded();
}

void SlideColumns::leaveEvent(QEvent*) {
    // During a stroke the hover is left as it is; it is cleared only when no stroke is running.
    if (!stroking_) emit hovered(-1);
}

void SlideColumns::hideEvent(QHideEvent*) { loseStroke(); }

void SlideColumns::changeEvent(QEvent* event) {
    // Losing activation ends a stroke, since the release may then go to another window. The event
    // still reaches QWidget.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) loseStroke();
    QWidget::changeEvent(event);
}

}  // namespace veltmark
