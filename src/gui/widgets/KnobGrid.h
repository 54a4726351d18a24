#pragma once
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Xtras.h"

namespace veltmark {

// A mouse event on a knob grid: the cell, the buttons (1 left, 2 right, 4 middle) and modifiers (1 Shift,
// 2 Ctrl, 4 Alt) as the knob modules take them, and the value 0..127 that the mouse's direction from the
// pressed knob's centre gives.
struct KnobMouse {
    int column = 0;
    int row = 0;
    int buttons = 0;
    int shift = 0;
    int value = 0;
};

// Columns x rows knob cells of Xtras::KnobPixels square, each showing its value as a frame of the
// current knob picture set (KnobPictures), in one picture. Column 0 is at the left, row 0 at the top;
// values are handed in column by column, index column * rows + row. A press reports the cell under the
// mouse, drags keep turning that cell wherever the mouse goes, and the release ends the press. A press
// that ends otherwise (the grid hidden, its window blocked by a dialog or deactivated) is reported as
// a release, so that no module stays paused.
class KnobGrid : public QWidget {
    Q_OBJECT
public:
    KnobGrid(QWidget* parent, int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Shows the cells' values; draws only the knobs that changed, and repaints once.
    void setValues(std::span<const std::uint8_t> values);
    int value(int column, int row) const { return values_[column * rows_ + row]; }
    // Draws every knob from another picture set, in one repaint.
    void setKnobSet(int set);
    int knobSet() const { return set_; }
    // Outlines one cell, or none.
    void setMarked(std::optional<QPoint> cell);
    std::optional<QPoint> marked() const { return marked_; }
    // What the grid shows, without the outline.
    const QImage& picture() const { return picture_; }
    // Whether a press is open: its release has not been reported yet.
    bool pressOpen() const { return pressOpen_; }
    // The pixels of one cell.
    static QRect cellRect(int column, int row);

signals:
    void knobPressed(const KnobMouse& mouse);
    void knobDragged(const KnobMouse& mouse);
    void knobReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawKnob(int column, int row);
    void endPress();

    const int columns_;
    const int rows_;
    std::vector<std::uint8_t> values_;
    int set_ = 0;
    QImage picture_;
    std::optional<QPoint> marked_;
    Xtras::KnobCell cell_;  // the pressed cell and its centre, which drags keep
    bool pressOpen_ = false;
    QPointer<QWidget> watchedWindow_;  // the window watched for a lost press while one is open
};

}  // namespace veltmark
