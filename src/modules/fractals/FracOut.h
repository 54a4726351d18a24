#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "modules/fractals/FractalPoints.h"

namespace veltmark {

// Per snapshot the two connections, then the axis (1 = X), the Fractal instance read and a reserved
// byte, carried so that a patch saves back as it was read.
struct FracOutRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> Axis{};
    std::array<std::uint8_t, kSnapshots> Source{};
    std::array<std::uint8_t, kSnapshots> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Axis);
        io.u8s(Source);
        io.u8s(Reserved);
    }
};

// Frac Out: one coordinate of a Fractal instance's last point on every update, scaled by Scale / 127
// plus Offset, modulo 128, written when it changes.
class FracOutInstance final : public InputFrame<FracOutRecord> {
public:
    FracOutInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : InputFrame(engine, info, recs, index), points_(engine.state<FractalPoints>()) {}

    using FamilyState = FractalPoints;

    enum Input { kScale, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kScale, "", " Scale", "Scale result 0-127", 0, Source::On},
        {kOffset, "", " Offset", "Offset added to result", 1},
    };

    // Bytes as recalled, so that storing them back changes nothing.
    std::uint8_t Axis = 0;    // 1 reads X, anything else Y
    std::uint8_t Source = 0;  // the Fractal instance index

    bool readsX() const { return Axis == 1; }
    // The source list: one entry per Fractal slot, free ones included; "1" alone without any Fractal.
    int sourceCount() const;
    // What the panel's controls do; read from the next update.
    void setReadsX(bool x) { Axis = x ? 1 : 0; }
    void chooseSource(int position) {
        if (position >= 0 && position < sourceCount()) Source = static_cast<std::uint8_t>(position);
    }

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

private:
    FractalPoints& points_;
};

using FracOut = ModuleType<FracOutInstance>;

}  // namespace veltmark
