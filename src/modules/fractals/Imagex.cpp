#include "modules/fractals/Imagex.h"

#include <algorithm>

#include "engine/BasicMath.h"
#include "modules/fractals/Colorx.h"
#include "modules/fractals/FractalDrawing.h"
#include "modules/random/RandomDraws.h"
#include "platform/BitsAndColours.h"

namespace veltmark {
namespace {

// The bands of a click on the picture: before the centre, the centre, after it.
enum Band { kBefore, kCentre, kAfter };
Band band(int v) { return v < 48 ? kBefore : v <= 80 ? kCentre : kAfter; }

// A colour's red, green and blue.
struct Rgb {
    int r, g, b;
    explicit Rgb(std::int32_t c) : r(ByteOf(c, 0)), g(ByteOf(c, 1)), b(ByteOf(c, 2)) {}
};
std::int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace

std::uint8_t ImagexInstance::colourCode(std::int32_t c) {
    return static_cast<std::uint8_t>((ShiftRight32(c, 1) & 112) | (ShiftRight32(c, 11) & 28) | (ShiftRight32(c, 21) & 7));
}

const Raster128& ImagexInstance::designPicture() {
    static const Raster128 picture = [] {
        FractalDrawing d;
        d.Plane = {-1.80, -1.74, -0.03, 0.03};  // a small copy of the set on its axis
        d.ColourOrder = 3;
        d.drawMandelbrot(0, 0, kSide, kSide);
        return d.Box;
    }();
    return picture;
}

Raster128 ImagexInstance::picture() const {
    Raster128 p;
    for (int i = 0; i < kPixels; ++i) p.Pixels[i] = Rgb15To24(rec().Pixels[i]);
    return p;
}

// A file may hold pixels with the top bit set, which no picture operation makes.
void ImagexInstance::Form_Load() {
    for (std::int16_t& p : rec().Pixels) p &= 0x7FFF;
    if (hasPicture()) ImageBuffer = rec().Pixels;
    clearDrawing();
}

// X and Y beyond 127, which no patch of 7-bit values sends, wrap onto the picture.
void ImagexInstance::UpdateModule() {
    const int x = input(kX) & 127, y = input(kY) & 127;
    if (x == LastX && y == LastY) return;
    const std::int32_t c = Rgb15To24(rec().Pixels[y * kSide + x]);
    const double scaled = basic::roundHalfEven(input(kScale) / 127.0 * colourCode(c));
    send(static_cast<std::uint8_t>(std::min(static_cast<int>(scaled) + input(kOffset), 127)));
    if (dotOn()) {
        plot(LastX, LastY, LastColour);
        plot(x, y, kWhite);
    }
    LastColour = c;
    LastX = x;
    LastY = y;
}

void ImagexInstance::setDot(bool on) { showDot(on ? 1 : 0); }

// Unticking the box takes the mark off the frame.
void ImagexInstance::showDot(std::uint8_t dot) {
    if (dot == 0 && dotOn()) plot(LastX, LastY, LastColour);
    Dot = dot;
}

bool ImagexInstance::getPicture() {
    const ImageClipboard& clipboard = engine_.state<ImageClipboard>();
    if (!clipboard.Full) return false;
    rec().Pixels = clipboard.Pixels;
    drawFromRecord();
    rec().HasPicture = -1;
    return true;
}

void ImagexInstance::cycleColours() {
    ColourMode = (ColourMode + 1) % kColourModes;
    for (int i = 0; i < kPixels; ++i) {
        const std::int32_t c = Rgb15To24(ImageBuffer[i]);
        const Rgb p(c);
        // Modes 0 to 5 take the channels in the orders of the drawing dialog's colour cycle.
        const std::int32_t to = ColourMode == 6   ? Colorx::ShiftHls(c)
                                : ColourMode == 7 ? rgb(255 - p.r, 255 - p.g, 255 - p.b)
                                                  : FractalDrawing::ordered(ColourMode, p.r, p.g, p.b);
        Shown.Pixels[i] = to;
        rec().Pixels[i] = RgbTo15(to);
    }
    ++Shown.Changes;
}

// Black stays untouched, in the frame and the picture alike.
void ImagexInstance::randomColours() {
    ColourMode = kColourModes - 1;  // the next left click shows the buffer as it is
    RandomDraws& draws = engine_.state<RandomDraws>();
    // The product is taken in single precision, as the draw is.
    const auto offset = [&] { return basic::toInteger(draws.Runtime() * 255.0f); };
    const int dr = offset();
    const int dg = offset();
    const int db = offset();
    for (int i = 0; i < kPixels; ++i) {
        const std::int32_t c = Rgb15To24(ImageBuffer[i]);
        if (c == 0) continue;
        const Rgb p(c);
        const std::int32_t to = rgb((p.r + dr) & 255, (p.g + dg) & 255, (p.b + db) & 255);
        Shown.Pixels[i] = to;
        rec().Pixels[i] = RgbTo15(to);
    }
    ++Shown.Changes;
}

void ImagexInstance::pictureClicked(int x, int y, bool left) {
    const Band bx = band(x), by = band(y);
    const auto& s = ImageBuffer;
    auto& d = rec().Pixels;
    const auto fill = [&](auto from) {
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) d[j * kSide + i] = from(i, j);
    };
    const auto at = [&](int i, int j) { return s[j * kSide + i]; };
    if (left) {
        if (bx == kCentre && by == kCentre)
            fill([&](int i, int j) { return at(127 - j, i); });  // a quarter turn anticlockwise on screen
        else if (by == kCentre)
            fill([&](int i, int j) { return at(127 - i, j); });
        else if (bx == kCentre)
            fill([&](int i, int j) { return at(i, 127 - j); });
        else
            fill([&](int i, int j) { return at(127 - i, 127 - j); });
    } else if (bx == kCentre && by == kCentre) {
        ImageBuffer = rec().Pixels;
        ImageClipboard& clipboard = engine_.state<ImageClipboard>();
        clipboard.Pixels = ImageBuffer;
        clipboard.Full = true;
    } else {
        const int dx = bx == kBefore ? 1 : bx == kAfter ? -1 : 0;
        const int dy = by == kBefore ? 1 : by == kAfter ? -1 : 0;
        fill([&](int i, int j) { return at((i + dx) & 127, (j + dy) & 127); });
    }
    drawFromRecord();
}

void ImagexInstance::takePicture(const Raster128& picture) {
    Shown.Pixels = picture.Pixels;
    ++Shown.Changes;
    for (int i = 0; i < kPixels; ++i) rec().Pixels[i] = RgbTo15(picture.Pixels[i]);
    ImageBuffer = rec().Pixels;
    rec().HasPicture = -1;
}

void ImagexInstance::drawPoint(int x, int y, std::int32_t colour) {
    std::int32_t& p = Shown.Pixels[y * kSide + x];
    p = Raster128::combine(DrawMode, colour, p);
    ++Shown.Changes;
}

// The frame shows the picture as stored (or, before the instance took one, the design picture). Painting
// it back as "picture And Not frame" onto the cleared, black frame gives the picture itself.
void ImagexInstance::clearDrawing() {
    if (hasPicture()) {
        for (int i = 0; i < kPixels; ++i) Shown.Pixels[i] = Rgb15To24(rec().Pixels[i]);
    } else {
        Shown.Pixels = designPicture().Pixels;
    }
    ++Shown.Changes;
}

void ImagexInstance::drawFromRecord() {
    for (int i = 0; i < kPixels; ++i) Shown.Pixels[i] = Rgb15To24(rec().Pixels[i]);
    ++Shown.Changes;
    ImageBuffer = rec().Pixels;
}

void ImagexInstance::PatchChange() {
    recallInputs();
    showDot(rec().DotOn[snapshot()]);
}

void ImagexInstance::PatchStore() {
    storeInputs();
    rec().DotOn[snapshot()] = Dot;
}

namespace {

Imagex* imageType(Engine& engine) {
    return dynamic_cast<Imagex*>(engine.type(TypeId::Imagex));
}

}  // namespace

const ImageRecord* imageRecord(Engine& engine, int index) {
    Imagex* type = imageType(engine);
    if (!type || index < 0 || index >= type->slotCount()) return nullptr;
    return &type->Recs[index];
}

Raster128* imageShown(Engine& engine, int index) {
    Imagex* type = imageType(engine);
    if (!type || index < 0 || index >= type->slotCount() || !type->at(index)) return nullptr;
    return &type->at(index)->Shown;
}

int imageSlots(Engine& engine) {
    Imagex* type = imageType(engine);
    return type && type->HasInstances() ? type->slotCount() : 1;
}

}  // namespace veltmark
