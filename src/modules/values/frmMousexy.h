#pragma once
#include <array>

#include "modules/values/Mousexy.h"
#include "modules/values/frmValueFrame.h"

class QLabel;
class QToolButton;

namespace veltmark {

// A mouse pad's panel: the pad itself, resizable, with its grid and pucks; the corner button changes the
// number of pucks (with Shift it deletes the pad) and two boxes show the dragged puck's values.
class frmMousexy final : public frmValueFrame<MousexyInstance> {
public:
    frmMousexy(Desktop& desktop, TypeId type, int index);

    QToolButton* puckButton() const { return Command1_; }
    QLabel* acrossBox() const { return Label1_; }
    QLabel* upBox() const { return Label2_; }
    // A point of the pad, in twips, as a panel position.
    QPoint fromTwips(double x, double y) const;

protected:
    void readValue(MousexyInstance& pad) override;
    void showValue() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <class F>
    void edit(F&& f);
    QPointF toTwips(QPointF at) const;
    void applySize();

    QToolButton* Command1_;
    QLabel* Label1_;
    QLabel* Label2_;
    bool dragsPuck_ = false;  // the press grabbed a puck; otherwise it drags the panel

    // What readValue copied.
    float w_ = MousexyInstance::kNewSize, h_ = MousexyInstance::kNewSize;
    float puckW_ = MousexyInstance::kPuckSize, puckH_ = MousexyInstance::kPuckSize;
    std::array<float, MousexyInstance::kPucks> left_{}, top_{};
    int extra_ = 0;
    int gridX_ = 0, gridY_ = 0;
    bool commandShown_ = true;
    bool labelsShown_ = false;
    int label1_ = 0, label2_ = 0;
};

}  // namespace veltmark
