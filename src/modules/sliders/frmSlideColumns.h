#pragma once
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

class QPainter;

namespace veltmark {

// The N columns of a slider sequencer's panel in one widget: per stage a marker (red for the current
// stage), a bar on its background showing the value against the scale limit, and the stage number. It
// lies from the left edge of stage 0's column to the panel's right edge, over the panel's full height, and
// turns presses in the drawing area into strokes; a press elsewhere falls through to the panel, which
// drags. It only shows and reports: the panel applies the strokes to the instance.
class SlideColumns : public QWidget {
    Q_OBJECT
public:
    SlideColumns(QWidget* panel, int stages, int pitch);

    // Shows the values against the limit and marks the current stage; repaints only what changed.
    void showValues(std::span<const std::uint8_t> values, int limit, int current);
    // Ends a stroke in progress as a release would: the mouse went elsewhere (the panel was hidden, the
    // window lost the keyboard to another window or a dialog).
    void loseStroke();
    bool stroking() const { return stroking_; }

    // The bar of a stage as painted, in panel pixels (top, height): for checks and previews.
    QRect barRect(int stage) const;

signals:
    // A stroke began on `stage` at `value` (unlimited): the value under the pointer.
    void strokeStarted(int stage, int value);
    // The pointer moved during the stroke; `leftAlone` while the left button is the only one held.
    void strokeMoved(bool leftAlone, int stage, int value);
    void strokeEnded();
    // Without a stroke: the stage under the pointer in the drawing area, or -1.
    void hovered(int stage);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointF onPanel(QPointF at) const;  // from this widget's pixels to the panel's
    QRect columnRect(int stage) const;  // in this widget's pixels
    void paintColumn(QPainter& p, int stage) const;

    const int stages_;
    const int pitch_;
    std::vector<std::uint8_t> values_;
    int limit_ = 36;
    int current_ = 0;
    bool stroking_ = false;
};

}  // namespace veltmark
