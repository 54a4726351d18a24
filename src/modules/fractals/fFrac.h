#pragma once
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include "modules/fractals/FractalDrawing.h"
#include "modules/fractals/fRasterView.h"

namespace veltmark {

class Desktop;
class Engine;

// "Draw Fractal": where an Image panel gets a new picture. It draws the Mandelbrot set or a dragon, zooms
// into a rectangle dragged on the box or out again, cycles the colour order, and loads or saves picture
// files; "OK" keeps the box's picture, "Cancel" discards it. The program has one, made at its first use
// and only hidden between uses, so its window, algorithm, colour order and picture carry over. It draws
// on the window thread without the engine lock, which it takes only for the dragon's random draws.
class fFrac final : public QDialog {
    Q_OBJECT
public:
    fFrac(Engine& engine, QWidget* parent);

    // The desktop's dialog, made at the first call.
    static fFrac& of(Desktop& desktop);

    FractalDrawing& drawing() { return drawing_; }
    // Shows the dialog modally, on `picture` when one is given (an Image that has a picture): true when
    // it was left with "OK", its box then holding the picture to keep.
    bool run(const Raster128* picture);

    RasterView* box() const { return box_; }
    QComboBox* algorithmList() const { return cbAlgo_; }
    QPushButton* button(const char* caption) const;
    QPushButton* colourButton() const { return cmdColr_; }

    // What the buttons do, the file buttons through the file dialogs.
    void newFractal();
    void chooseAlgorithm(int algorithm);
    void cycleColours();
    void load();
    void save();

private:
    // The dragon's parameter takes two draws of the runtime generator, which the clock thread shares.
    std::pair<float, float> draws();
    void zoomPressed(QMouseEvent* event);
    void zoomMoved(QMouseEvent* event);
    void zoomReleased(QMouseEvent* event);
    // Shows the box and the colour order; the busy cursor shows while `work` runs.
    template <class F>
    void redraw(F work);

    Engine& engine_;
    FractalDrawing drawing_;
    RasterView* box_;
    QComboBox* cbAlgo_;
    QPushButton* cmdColr_;
    bool dragging_ = false;
    QPoint from_, to_;
};

}  // namespace veltmark
