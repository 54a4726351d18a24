#pragma once
#include <array>
#include <cstdint>

#include "modules/fractals/Raster128.h"

namespace veltmark {

// The drawing behind the "Draw Fractal" dialog: the Mandelbrot set or a dragon drawn into a 128 x 128
// box over a window of the plane, zoomed into a rectangle or out again, and the order in which the three
// colour components of a pixel go to red, green and blue. A picture loaded from a file or handed in by
// an Image panel sits in the box too; its copy is kept so that cycling the colour order recolours it
// instead of drawing a fractal over it. Nothing here knows the engine: the dialog owns one for the life
// of the program and draws on the window thread.
class FractalDrawing {
public:
    static constexpr int kSide = Raster128::kSide;
    enum Algorithm { kMandelbrot, kDragon };
    static constexpr int kAlgorithms = 2;
    static constexpr const char* kAlgorithmNames[kAlgorithms] = {"Mandelbrot", "Dragon!"};
    static constexpr int kOrders = 6;
    // The caption of the colour button per order; "BRB" is the order blue, red, green as it has always
    // been captioned.
    static constexpr const char* kOrderCaptions[kOrders] = {"RGB", "RBG", "GRB", "GBR", "BGR", "BRB"};
    static constexpr int kMaxCount = 128;

    // The part of the plane shown: X1 at the left edge, Y1 at the top.
    struct Window {
        double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    };

    Window Plane;
    double LambdaR = 0, LambdaI = 0;  // the dragon's parameter; the Mandelbrot start value, set to 0
    int Algorithm = kMandelbrot;
    int ColourOrder = 0;
    bool FractalFromFile = false;  // the box holds a loaded, saved or handed-in picture
    Raster128 Box;                 // what the dialog shows and hands over
    Raster128 Copy;                // the picture last loaded or saved, as it was then

    // The escape count of c = (cr, ci) in the Mandelbrot set, 128 when it stays.
    static int mandelbrotCount(double cr, double ci);
    // The dragon's shade of z = (zr, zi) under lambda: 0 for a point that escapes, else |z|^2 scaled to 0..127.
    static int dragonShade(double zr, double zi, double lambdaR, double lambdaI);
    // The colour whose red, green and blue are the components a, b, c taken in colour order `order`.
    static std::int32_t ordered(int order, int a, int b, int c);
    // The colour of count k in the current order.
    std::int32_t colourOf(int k) const;
    const char* orderCaption() const { return kOrderCaptions[ColourOrder]; }

    // Draws the current algorithm into the window mapped from the rectangle (x1, y1)-(x2, y2) in box
    // pixels, made square about its centre; a rectangle without width or height draws nothing.
    void draw(double x1, double y1, double x2, double y2);
    void drawMandelbrot(double x1, double y1, double x2, double y2);
    void drawDragon(double x1, double y1, double x2, double y2);

    // New: the algorithm's home window (a fresh lambda for the dragon, from the two draws r1, r2 in [0, 1)).
    void newFractal(float r1, float r2);
    // Again: the window drawn once more; it narrows by a pixel step at the right and bottom each time.
    void again() { draw(0, 0, kSide - 1, kSide - 1); }
    // Back: the window four times as wide about its centre, drawn.
    void back();
    // Picks the algorithm and draws its home window.
    void chooseAlgorithm(int algorithm, float r1, float r2);
    // The next colour order: a fractal is drawn again in it, a picture recoloured from its copy.
    void cycleColours();
    // A picture from a file, or from an Image panel, into the box and its copy.
    void takePicture(const Raster128& picture);
    // The box was saved: it becomes the copy.
    void saved();

private:
    // The window mapped from a pixel rectangle and squared; false for a rectangle without area.
    bool mapWindow(double x1, double y1, double x2, double y2);
    template <class Rule>
    void drawWith(Rule rule);
};

}  // namespace veltmark
