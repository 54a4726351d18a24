#pragma once
#include <QTimer>
#include <QWidget>

namespace veltmark {

// The up-down of the sequencer panels: two arrows stacked, the upper one raising a value by one, the lower
// one lowering it, within a range; an arrow held down repeats. It shows no number: a box beside it does.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QWidget* parent, int minimum, int maximum);

    // Shows a value; emits nothing.
    void setValue(int value);
    int value() const { return value_; }
    // A new top of the range; a value above it comes down to it. Emits nothing.
    void setMaximum(int maximum);

signals:
    // The user stepped to a new value.
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void step();

    int minimum_;
    int maximum_;
    int value_;
    int held_ = 0;  // +1 while the upper arrow is held, -1 the lower one, 0 none
    QTimer repeat_;
};

}  // namespace veltmark
