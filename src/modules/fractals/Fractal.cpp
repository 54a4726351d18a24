/*
 * Runs one Fractal instance on each update: Reset wins first, then a zero-to-nonzero clock, free
 * run or Turbo lets Step ask the chosen generator for points, draw them into Frame and publish X
 * and Y in the shared FractalPoints under mID. ResetStrobe is set by the panel, by Reset or by a
 * recall that changes the figure, and the next Step restarts the generator from Seed on a cleared
 * frame. ClockArmed carries a zero clock over to the next nonzero one.
 */
#include "modules/fractals/Fractal.h"

#include "engine/BasicMath.h"

namespace veltmark {

FractalInstance::FractalInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
    : InputFrame(engine, info, recs, index), points_(engine.state<FractalPoints>()),
      generators_{&mira_,      &martin_,  &pickover_,  &hopalong_, &ikeda_,   &ivanov_,   &julia_,
                  &chebychev_, &lorenz_,  &recursive_, &raster_,   &hRaster_, &vRaster_,  &dither_} {}

void FractalInstance::chooseFigure(int figure) {
    // An out-of-range figure is ignored, so Algorithm and the running figure stay as they were.
    if (figure < 0 || figure >= kFigures) return;
    Algorithm = static_cast<std::uint8_t>(figure);
    ResetStrobe = true;
}

void FractalInstance::leftPressed() {
    ResetStrobe = true;
    FreeRun = true;
}

void FractalInstance::leftReleased() {
    ResetStrobe = true;
    FreeRun = false;
    Frame.Pen = Raster128::PenMode::Xor;
    ImageClipboard& clipboard = engine_.state<ImageClipboard>();
    clipboard.Full = true;
    // Each pixel is converted to 15-bit colour.
    for (int i = 0; i < Raster128::kSide * Raster128::kSide; ++i) clipboard.Pixels[i] = RgbTo15(Frame.Pixels[i]);
    Frame.clear();
}

void FractalInstance::UpdateModule() {
    const int i = mID;
    // While Reset holds, nothing steps and the output stays 0.
    if (input(kReset) != 0) {
        ResetStrobe = true;
        points_.FractalX[i] = 0;
        points_.FractalY[i] = 0;
        sendOnChange(0);
        return;
    }
    // A clock held nonzero steps once, because only a zero clock arms the next step; free run or
    // Turbo step on every update instead.
    if (input(kClock) == 0 && !FreeRun && !turbo()) {
        ClockArmed = true;
        return;
    }
    if (!ClockArmed && !FreeRun && !turbo()) return;
    Step();
    // Example: Scale 64, X 100 gives 6400 / 127 = 50.39, rounded to 50; Offset 10 then writes 60.
    const double scaled = basic::roundHalfEven(input(kScale) * static_cast<double>(points_.FractalX[i]) / 127);
    sendOnChange(static_cast<std::uint8_t>((static_cast<int>(scaled) + input(kOffset)) % 128));
    ClockArmed = false;
}

void FractalInstance::Step() {
    FractalGenerator& g = *generators_[figure()];
    const SeedRow seed{input(kSeed) & 127, engine_.ranFunTable.RandomTable};
    // A generator is first initialised on its first use.
    if (ResetStrobe || !g.Initialised) {
        g.initialise(seed);
        g.Initialised = true;
        Frame.clear();
    }
    ResetStrobe = false;
    // Clocked, one point is drawn and the function returns before the colour changes. In free run
    // the loop stops after Batch points, or, where Batch is 0, when the generator yields.
    for (int count = 1;; ++count) {
        FractalPoint p = g.point(seed);
        // A state that left the numbers starts the figure again instead of drawing nonsense forever.
        if (!p.sound) {
            g.initialise(seed);
            p = g.point(seed);
        }
        points_.FractalX[mID] = static_cast<float>(p.x);
        points_.FractalY[mID] = static_cast<float>(p.y);
        Frame.draw(p.x, p.y);
        if (!FreeRun) return;
        if (g.Batch != 0 ? count == g.Batch : p.yields) break;
    }
    AdvanceColour();
}

void FractalInstance::AdvanceColour() {
    HlsColor& c = DrawingColour;
    // Hue steps by 2 modulo 239, and saturation stays within 120..239.
    c.Hue = static_cast<std::int16_t>((c.Hue + 2) % 239);
    c.Sat = static_cast<std::int16_t>((c.Sat + 1) % 120 + 120);
    c.Lum = 160;
    Frame.Pen = Raster128::PenMode::Copy;
    Frame.PenColour = Colorx::HlsToRgb(c);
}

// A recall that keeps the figure lets it run on; one that changes it starts it afresh.
void FractalInstance::PatchChange() {
    recallInputs();
    const std::uint8_t stored = rec().Algorithm[snapshot()];
    if (stored != Algorithm) ResetStrobe = true;
    Algorithm = stored;
    TurboByte = rec().Turbo[snapshot()];
}

void FractalInstance::PatchStore() {
    storeInputs();
    rec().Algorithm[snapshot()] = Algorithm;
    rec().Turbo[snapshot()] = TurboByte;
}

}  // namespace veltmark
