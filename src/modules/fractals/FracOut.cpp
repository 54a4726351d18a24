/*
 * Frac Out reads one coordinate of a Fractal instance's last point from the shared FractalPoints
 * and sends it scaled. PatchChange and PatchStore move Axis and Source between the live fields and
 * the record's arrays for each snapshot, together with the inputs.
 */
#include "modules/fractals/FracOut.h"

#include <algorithm>

#include "engine/BasicMath.h"

namespace veltmark {

int FracOutInstance::sourceCount() const {
    const ModuleTypeProcs* fractals = engine_.type(TypeId::Fractal);
    // With no Fractal type, or none placed, the list still offers one entry.
    return fractals && fractals->HasInstances() ? fractals->slotCount() : 1;
}

// A stored index beyond the tables, which only a damaged file holds, reads their last entry.
void FracOutInstance::UpdateModule() {
    const int source = std::min<int>(Source, 127);
    const float v = readsX() ? points_.FractalX[source] : points_.FractalY[source];
    // Example: Scale 127 and v 0.5 give 63.5, which rounds to 64; with Offset 70 the sum is 134,
    // which sends 6.
    const double scaled = basic::roundHalfEven(input(kScale) * static_cast<double>(v) / 127);
    sendOnChange(static_cast<std::uint8_t>((static_cast<int>(scaled) + input(kOffset)) % 128));
}

void FracOutInstance::PatchChange() {
    recallInputs();
    Axis = rec().Axis[snapshot()];
    Source = rec().Source[snapshot()];
}

void FracOutInstance::PatchStore() {
    storeInputs();
    rec().Axis[snapshot()] = Axis;
    rec().Source[snapshot()] = Source;
}

}  // namespace veltmark
