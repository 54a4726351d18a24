#pragma once
#include <QColor>
#include <QSize>
#include <QWidget>
#include <cstdint>

namespace veltmark {

// A row of lamps, across or down, whose on and off states are the bits of one value (bit k: lamp k).
// Lamps from the row's length on are dimmed, and one lamp may carry the position mark. The row changes
// nothing by itself: a left press reports the lamp under the mouse, and the panel shows the new value
// once its model has taken the change.
class LedRow : public QWidget {
    Q_OBJECT
public:
    LedRow(QWidget* parent, int count, Qt::Orientation orientation, QSize lamp, int pitch,
           QColor on = QColor(255, 0, 0), QColor off = QColor(128, 0, 0));

    void setBits(std::uint32_t bits);
    std::uint32_t bits() const { return bits_; }
    // Lamps from `length` on are dimmed: outside a row of that many steps.
    void setLength(int length);
    int length() const { return length_; }
    // Marks one lamp; -1 or an index outside the row marks none.
    void setMarked(int lamp);
    int marked() const { return marked_; }

    int count() const { return count_; }
    // The lamp whose cell holds `at` (the lamp and the gap after it), the nearest one past either end.
    int lampAt(QPoint at) const;
    QRect lampRect(int lamp) const;

signals:
    void lampPressed(int lamp);
    // The second press of a double click; `lamp` is the lamp of the first press, which a click toggled.
    void lampDoubleClicked(int lamp);
    void lampHovered(int lamp);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int count_;
    Qt::Orientation orientation_;
    QSize lamp_;
    int pitch_;
    QColor on_;
    QColor off_;
    std::uint32_t bits_ = 0;
    int length_;
    int marked_ = -1;
    int pressed_ = -1;
};

}  // namespace veltmark
