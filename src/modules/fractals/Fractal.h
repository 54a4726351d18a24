#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "modules/fractals/Colorx.h"
#include "modules/fractals/FractalMaps.h"
#include "modules/fractals/FractalPoints.h"
#include "modules/fractals/FractalWalks.h"
#include "modules/fractals/Raster128.h"

namespace veltmark {

// Per snapshot the five connections, a reserved byte, the figure, Turbo (1 = on) and another reserved
// byte; the reserved ones are carried so that a patch saves back as it was read.
struct FractalRecord : ModuleRecordHead {
    InputTable<5> In;
    std::array<std::uint8_t, kSnapshots> Reserved1{};
    std::array<std::uint8_t, kSnapshots> Algorithm{};
    std::array<std::uint8_t, kSnapshots> Turbo{};
    std::array<std::uint8_t, kSnapshots> Reserved2{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Reserved1);
        io.u8s(Algorithm);
        io.u8s(Turbo);
        io.u8s(Reserved2);
    }
};

// Fractal: one point of the chosen figure per clock edge (every update with Turbo), drawn into the
// instance's frame and published as its X and Y; the output is X scaled by Scale / 127 plus Offset,
// modulo 128, written when it changes. Holding the left button on the frame runs the figure freely, a
// batch of points per update in cycling colours; releasing it copies the frame to the image clipboard.
class FractalInstance final : public InputFrame<FractalRecord> {
public:
    FractalInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index);

    using FamilyState = FractalPoints;

    enum Input { kClock, kSeed, kReset, kScale, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kClock, "", " Clock", "Clock input: 0 to NZ calculates next fractal step", 0},
        {kSeed, "Seed", " Seed", "Initialization seed 0-127", 1},
        {kReset, "Rst", " Reset", "NZ=Reset & initialize to seed", 2},
        {kScale, "Scale", " Scale", "Scale 0-127", 3, Source::On},
        {kOffset, "Ofst", " Offset", "Offset added to result", 4},
    };
    static constexpr int kFigures = 14;
    static constexpr const char* kFigureNames[kFigures] = {
        "Mira", "Martin", "Pickover", "Hopalong", "Ikeda", "Ivanov", "Julia",
        "Chebychev ", "Lorenz", "Recursive", "Raster", "H.Raster", "V.Raster", "Dither"};

    // Bytes as recalled, so that storing them back changes nothing; one outside the list runs Mira.
    std::uint8_t Algorithm = 0;
    std::uint8_t TurboByte = 0;
    bool FreeRun = false;
    bool ResetStrobe = false;  // the next step starts its figure afresh from Seed on a cleared frame
    bool ClockArmed = false;   // the clock was 0 since the last step
    HlsColor DrawingColour;    // cycled in free run; never reset while the instance lives
    Raster128 Frame;

    bool turbo() const { return TurboByte == 1; }
    int figure() const { return Algorithm < kFigures ? Algorithm : 0; }
    FractalGenerator& generator(int figure) { return *generators_[figure]; }

    // What the panel's controls do.
    void chooseFigure(int figure);
    void setTurbo(bool on) { TurboByte = on ? 1 : 0; }
    void leftPressed();
    // Ends the free run and asks the next step for a fresh start, copies the frame to the image
    // clipboard, also while the instance is off, and clears the frame.
    void leftReleased();
    // Right or middle button: the frame is cleared, the figure runs on.
    void otherPressed() { Frame.clear(); }
    // Any button let go: the pen is cyan again.
    void buttonReleased() { Frame.PenColour = Raster128::kCyan; }

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

private:
    // One clocked point, or in free run one batch of points.
    void Step();
    void AdvanceColour();

    FractalPoints& points_;
    MiraGenerator mira_;
    MartinGenerator martin_;
    PickoverGenerator pickover_;
    HopalongGenerator hopalong_;
    IkedaGenerator ikeda_;
    IvanovGenerator ivanov_;
    JuliaGenerator julia_;
    ChebychevGenerator chebychev_;
    LorenzGenerator lorenz_;
    RecursiveGenerator recursive_;
    RasterGenerator raster_;
    HRasterGenerator hRaster_;
    VRasterGenerator vRaster_;
    DitherGenerator dither_;
    std::array<FractalGenerator*, kFigures> generators_;
};

using Fractal = ModuleType<FractalInstance>;

}  // namespace veltmark
