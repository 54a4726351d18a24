#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "modules/fractals/FractalPoints.h"
#include "modules/fractals/Raster128.h"

namespace veltmark {

// The instance's one picture (not per snapshot) as 15-bit colours, pixel (x, y) at y * 128 + x, whether
// it ever took one, and per snapshot the four connections and the "Dot" box (1 = ticked); the reserved
// bytes are carried so that a patch saves back as it was read.
struct ImageRecord : ModuleRecordHead {
    static constexpr int kPixels = Raster128::kSide * Raster128::kSide;

    std::int16_t HasPicture = 0;  // -1 once a picture was taken
    std::array<std::int16_t, kPixels> Pixels{};
    InputTable<4> In;
    std::array<std::uint8_t, kSnapshots> DotOn{};
    std::array<std::uint8_t, 256> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.i16(HasPicture);
        io.i16s(Pixels);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(DotOn);
        io.u8s(Reserved);
    }
};

// Image: the 7-bit code of the colour under (X, Y) of the instance's picture, scaled by Scale / 127 plus
// Offset, at most 127, written whenever X or Y moves. The picture's operations (colour modes, reflections,
// rotations, shifts, fix and post, Get, the drawing dialog's hand-over) run whole under the engine lock,
// so an update never reads a half-changed picture. They work from the buffer, the picture as last fixed.
// What the panel shows is a frame apart from the picture: the dots of the instance and of Image Out taps
// mark it without changing a stored pixel, and so do the points expressions draw on it, which combine
// with the frame by the instance's draw mode. Neither the drawing nor the mode is stored.
class ImagexInstance final : public InputFrame<ImageRecord> {
public:
    ImagexInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : InputFrame(engine, info, recs, index) {}

    using FamilyState = ImageClipboard;
    static constexpr int kSide = Raster128::kSide;
    static constexpr int kPixels = ImageRecord::kPixels;
    static constexpr std::int32_t kWhite = 16777215;
    static constexpr int kColourModes = 8;

    enum Input { kX, kY, kScale, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kX, "X", " Input X", "X Location", 0},
        {kY, "Y", " Input Y", "Y Location", 1},
        {kScale, "Scale", " Scale", "Scale 0-127", 2, Source::On},
        {kOffset, "Ofst", " Offset", "Offset added to result", 3},
    };

    // The colour code of a 24-bit colour: the top three bits of red in bits 4-6, of green in bits 2-4 and
    // of blue in bits 0-2, the shared bits taking the Or of both.
    static std::uint8_t colourCode(std::int32_t colour);
    // The picture shown by an instance that never took one: a detail of the Mandelbrot set.
    static const Raster128& designPicture();

    std::array<std::int16_t, kPixels> ImageBuffer{};
    int ColourMode = 0;      // the last colour mode of a left click on "Colr"
    std::uint8_t Dot = 0;    // the "Dot" box as recalled (1 = ticked)
    std::int32_t LastColour = 0;
    int LastX = 0, LastY = 0;
    Raster128 Shown;
    int DrawMode = Raster128::kCopyPen;  // the raster operation of drawn points, 1..16

    bool hasPicture() const { return rec().HasPicture != 0; }
    bool dotOn() const { return Dot != 0; }
    // The stored picture as 24-bit colours, as the drawing dialog receives it.
    Raster128 picture() const;

    // What the panel's controls do.
    void setDot(bool on);
    // Get: the image clipboard's picture, when a Fractal or an Image posted one; false for an empty one.
    bool getPicture();
    // A left click on "Colr": the next colour mode over the buffered picture.
    void cycleColours();
    // Any other click on "Colr": each channel of every pixel not black in the buffer moves by a random
    // offset, wrapping past 255.
    void randomColours();
    // A click on the picture at (x, y): the left button reflects at the edges and turns in the centre, any
    // other shifts towards the edges and fixes and posts in the centre.
    void pictureClicked(int x, int y, bool left);
    // The drawing dialog's picture becomes the instance's.
    void takePicture(const Raster128& picture);

    // What expressions do to the shown frame: choose the draw mode (outside 1..16 copies the pen), draw a
    // point with it, read a point, and clear the drawing so that the frame shows the picture again.
    void setDrawMode(int mode) { DrawMode = mode >= 1 && mode <= 16 ? mode : Raster128::kCopyPen; }
    void drawPoint(int x, int y, std::int32_t colour);
    std::int32_t shownPoint(int x, int y) const { return Shown.pixel(x, y); }
    void clearDrawing();

    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

private:
    void showDot(std::uint8_t dot);
    // Shows the stored picture and buffers it.
    void drawFromRecord();
    void plot(int x, int y, std::int32_t colour) {
        Shown.Pixels[y * kSide + x] = colour;
        ++Shown.Changes;
    }
};

using Imagex = ModuleType<ImagexInstance>;

// The picture, pixels and shown frame of Image instance `index` of the engine, for the Image Out taps;
// null when the engine has no such Image.
const ImageRecord* imageRecord(Engine& engine, int index);
Raster128* imageShown(Engine& engine, int index);
// The number of entries of an Image list: one per Image slot, free ones included; 1 without any Image.
int imageSlots(Engine& engine);

}  // namespace veltmark
