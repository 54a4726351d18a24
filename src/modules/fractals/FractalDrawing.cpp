/*
 * Draws the dialog's fractals into Box pixel by pixel. mapWindow maps a pixel rectangle into the
 * current Plane window and squares it; drawWith gives each pixel a count from the chosen rule, and
 * colourOf packs that count into a colour under ColourOrder. Every change to Box bumps
 * Box.Changes. While FractalFromFile is set, cycleColours recolours the picture from Copy instead
 * of drawing; drawing or starting a new fractal clears that flag.
 */
#include "modules/fractals/FractalDrawing.h"

#include <algorithm>

#include "engine/BasicMath.h"

namespace veltmark {

int FractalDrawing::mandelbrotCount(double cr, double ci) {
    double zr = 0, zi = 0;
    int n = 0;
    // Stops once |z|^2 reaches 4 or after kMaxCount steps, so a point that stays returns 128.
    while (zr * zr + zi * zi < 4 && n < kMaxCount) {
        const double r = zr * zr - zi * zi + cr;
        zi = 2 * zr * zi + ci;
        zr = r;
        ++n;
    }
    return n;
}

// z runs through lambda z (1 - z).
int FractalDrawing::dragonShade(double zr, double zi, double lambdaR, double lambdaI) {
    int n = 0;
    while (zr * zr + zi * zi < 4 && n < kMaxCount) {
        ++n;
        // pr + i pi = z - z^2, which is then multiplied by lambda.
        const double pr = zr - (zr * zr - zi * zi);
        const double pi = zi - 2 * zr * zi;
        zr = pr * lambdaR - pi * lambdaI;
        zi = pr * lambdaI + pi * lambdaR;
    }
    // Any point that escapes before kMaxCount steps gets shade 0. A point that stays gets |z|^2
    // times 128, rounded and masked to 0..127.
    if (n < kMaxCount) return 0;
    return static_cast<int>(basic::roundHalfEven((zr * zr + zi * zi) * 128)) & 127;
}

std::int32_t FractalDrawing::ordered(int order, int a, int b, int c) {
    // The six rows list every permutation of the three components; red packs into the low byte.
    // Example: order 1 (RBG) puts a in red, c in green and b in blue.
    static constexpr int kRed[kOrders] = {0, 0, 1, 1, 2, 2}, kGreen[kOrders] = {1, 2, 0, 2, 1, 0},
                         kBlue[kOrders] = {2, 1, 2, 0, 0, 1};
    const int parts[3] = {a, b, c};
    if (order < 0 || order >= kOrders) order = 0;
    return parts[kRed[order]] + 256 * parts[kGreen[order]] + 65536 * parts[kBlue[order]];
}

// The masks overlap by a bit on each side, so neighbouring counts share a shade.
std::int32_t FractalDrawing::colourOf(int k) const { return ordered(ColourOrder, (k & 56) * 4, (k & 28) * 8, (k & 7) * 32); }

bool FractalDrawing::mapWindow(double x1, double y1, double x2, double y2) {
    // Plane stays unchanged and the caller draws nothing.
    if (x1 == x2 || y1 == y2) return false;
    Window& w = Plane;
    // One pixel step is the window width over 128, while the full box rectangle spans 127 steps.
    // Example: the Mandelbrot home width of 3.2 gives a step of 0.025, so mapping (0, 0)-(127,
    // 127) moves X2 from 1.2 to 1.175.
    const double sx = (w.X2 - w.X1) / kSide, sy = (w.Y2 - w.Y1) / kSide;
    const double a = sx * x1 + w.X1, b = sy * y1 + w.Y1, c = sx * x2 + w.X1, d = sy * y2 + w.Y1;
    w = {std::min(a, c), std::max(a, c), std::min(b, d), std::max(b, d)};
    const double width = w.X2 - w.X1, height = w.Y2 - w.Y1;
    // The narrower side is widened about its centre to match the wider one, so the window is
    // always square.
    if (width <= height) {
        const double m = (w.X1 + w.X2) / 2;
        w.X1 = m - height / 2;
        w.X2 = m + height / 2;
    } else {
        const double m = (w.Y1 + w.Y2) / 2;
        w.Y1 = m - width / 2;
        w.Y2 = m + width / 2;
    }
    return true;
}

// Column by column from the left, each from the top; the rule gives a pixel's count.
template <class Rule>
void FractalDrawing::drawWith(Rule rule) {
    // Column i, row j is stored at j * kSide + i, with X1 at the left and Y1 at the top.
    const double stepX = (Plane.X2 - Plane.X1) / kSide, stepY = (Plane.Y2 - Plane.Y1) / kSide;
    double cr = Plane.X1;
    for (int i = 0; i < kSide; ++i) {
        double ci = Plane.Y1;
        for (int j = 0; j < kSide; ++j) {
            Box.Pixels[j * kSide + i] = colourOf(rule(cr, ci));
            ci += stepY;
        }
        cr += stepX;
    }
    ++Box.Changes;
}

void FractalDrawing::drawMandelbrot(double x1, double y1, double x2, double y2) {
    if (!mapWindow(x1, y1, x2, y2)) return;
    // Mandelbrot iterations start from z = 0, so lambda is cleared.
    LambdaR = LambdaI = 0;
    drawWith([](double cr, double ci) { return mandelbrotCount(cr, ci); });
}

void FractalDrawing::drawDragon(double x1, double y1, double x2, double y2) {
    if (!mapWindow(x1, y1, x2, y2)) return;
    // The lambda is copied into the rule by value.
    const double lr = LambdaR, li = LambdaI;
    drawWith([lr, li](double cr, double ci) { return dragonShade(cr, ci, lr, li); });
}

void FractalDrawing::draw(double x1, double y1, double x2, double y2) {
    if (Algorithm == kMandelbrot)
        drawMandelbrot(x1, y1, x2, y2);
    else if (Algorithm == kDragon)
        drawDragon(x1, y1, x2, y2);
    // The flag is cleared even when nothing was drawn because the rectangle had no area.
    FractalFromFile = false;
}

void FractalDrawing::newFractal(float r1, float r2) {
    if (Algorithm == kMandelbrot) {
        Plane = {-2.0, 1.2, -1.2, 1.2};
        drawMandelbrot(0, 0, kSide - 1, kSide - 1);
    } else if (Algorithm == kDragon) {
        Plane = {-0.4, 1.4, -0.8, 0.8};
        // With r1 and r2 in [0, 1), LambdaR falls in [1.48, 1.58) and LambdaI in [0.85, 0.95).
        LambdaR = r1 * 0.1f + 1.48f;
        LambdaI = r2 * 0.1f + 0.85f;
        drawDragon(0, 0, kSide - 1, kSide - 1);
    }
    FractalFromFile = false;
}

void FractalDrawing::back() {
    // half is twice the width, so the new square is four times as wide. Its height is set from the
    // width too.
    const double half = (Plane.X2 - Plane.X1) * 4 / 2;
    const double mx = (Plane.X1 + Plane.X2) / 2, my = (Plane.Y1 + Plane.Y2) / 2;
    Plane = {mx - half, mx + half, my - half, my + half};
    again();
}

void FractalDrawing::chooseAlgorithm(int algorithm, float r1, float r2) {
    Algorithm = algorithm;
    newFractal(r1, r2);
}

void FractalDrawing::cycleColours() {
    // After order 5 the order wraps back to 0.
    ColourOrder = (ColourOrder + 1) % kOrders;
    if (!FractalFromFile) {
        again();
        return;
    }
    // The copy's red, green and blue stand for the three components, so order 0 is the picture itself.
    for (int i = 0; i < kSide * kSide; ++i) {
        const std::int32_t p = Copy.Pixels[i];
        // The components are read from Copy, so each cycle recolours the original rather than the
        // last recolouring.
        Box.Pixels[i] = ordered(ColourOrder, p & 255, (p >> 8) & 255, (p >> 16) & 255);
    }
    ++Box.Changes;
}

void FractalDrawing::takePicture(const Raster128& picture) {
    // Copy keeps the original so that later colour cycles can recolour it.
    Box.Pixels = picture.Pixels;
    ++Box.Changes;
    Copy.Pixels = picture.Pixels;
    FractalFromFile = true;
}

void FractalDrawing::saved() {
    // Recolouring will now start from the box as saved, in whatever order it was showing.
    Copy.Pixels = Box.Pixels;
    FractalFromFile = true;
}

}  // namespace veltmark
