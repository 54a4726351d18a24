#pragma once
#include <QWidget>
#include <array>

#include "gui/fill/FillMouse.h"

namespace veltmark {

// The fill editor's five knobs Start, End, Low, High and Scale in one row, each showing a value 0..127.
// It reports the mouse in twips of knob cells (345 twips a knob) and draws what it is told.
class FillKnobStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKnobs = 5;

    explicit FillKnobStrip(QWidget* parent = nullptr);

    void DrawKnob(int knob, int value);
    int shownValue(int knob) const { return values_[knob]; }

signals:
    void pressed(const FillMouse& mouse);
    void moved(const FillMouse& mouse);
    void released(const FillMouse& mouse);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FillMouse mouse(const QMouseEvent& event) const;

    std::array<int, kKnobs> values_{};
};

}  // namespace veltmark
