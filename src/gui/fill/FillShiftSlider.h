#pragma once
#include <QWidget>

namespace veltmark {

// The fill editor's shift slider: a drag sideways moves its handle from the middle by -127..127 steps,
// and the handle springs back to the middle when the mouse is released.
class FillShiftSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRange = 127;

    explicit FillShiftSlider(QWidget* parent = nullptr);
    int position() const { return position_; }

signals:
    void pressed();
    void positionChanged(int position);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double pixelsPerStep() const;

    int position_ = 0;
    double pressX_ = 0;
    bool dragging_ = false;
};

}  // namespace veltmark
