#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QWidget>
#include <functional>

#include "gui/InputColumnPanel.h"
#include "modules/fractals/Fractal.h"

namespace veltmark {

// The Fractal's picture frame on the panel: paints the instance's frame as last read and hands the
// mouse buttons to the panel.
class FractalFrameView final : public QWidget {
public:
    explicit FractalFrameView(QWidget* parent);

    std::function<void(Qt::MouseButton)> pressed;
    std::function<void(Qt::MouseButton)> released;
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Fractal's panel: its five inputs, the frame below them, the figure list and the Turbo box, and the
// output top right.
class frmFractal final : public InputColumnPanel<FractalInstance> {
public:
    frmFractal(Desktop& desktop, TypeId type, int index);

    FractalFrameView* frame() const { return frame_; }
    QComboBox* figureList() const { return cbAlgorithm_; }
    QCheckBox* turboBox() const { return chkTurbo_; }

protected:
    void read(FractalInstance& inst) override;
    void showInstance() override;

private:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

    FractalFrameView* frame_;
    QComboBox* cbAlgorithm_;
    QCheckBox* chkTurbo_;
    int figure_ = 0;
    bool turbo_ = false;
    std::uint32_t frameShown_ = ~0u;  // the frame's change count as painted
    bool frameRead_ = false;
};

}  // namespace veltmark
