#pragma once
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "modules/clocks/Ball.h"

class QAbstractButton;
class QLabel;

namespace veltmark {

// The ball: a filled circle above everything else on the face, so no caption hides it.
class BallDisc : public QWidget {
public:
    explicit BallDisc(QWidget* parent);

    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = PanelStyle::kLampOn;
};

// The Ball's panel: the ball bouncing inside it, the speed button and the speed number. The ball is drawn
// where the instance has it whenever the display timer redraws, never from the tick. The panel is dragged
// by its face and sized by its bottom right corner; its size is the room the ball bounces in.
class frmBall final : public PanelOf<BallInstance> {
public:
    frmBall(Desktop& desktop, TypeId type, int index);

    QAbstractButton* speedButton() const { return speed_; }
    QLabel* speedLabel() const { return speedLabel_; }
    BallDisc* ball() const { return ball_; }
    // The corner that sizes the panel, in its own pixels.
    QRect sizeGrip() const;

protected:
    void read(BallInstance& ball) override;
    void showInstance() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The press of the speed button, with the keys held; false when it deleted the Ball.
    bool speedPressed(Qt::KeyboardModifiers modifiers);
    void speedClicked();

    QAbstractButton* speed_;
    QLabel* speedLabel_;
    BallDisc* ball_;

    bool resizing_ = false;
    QPoint resizeFrom_;  // global mouse position at the press on the corner
    QSize sizeFrom_;

    // What read() copied for showInstance(), in twips.
    QPointF place_;
    QSize size_;
    int step_ = 0;
    bool randomHits_ = false;
};

}  // namespace veltmark
