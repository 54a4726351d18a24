#pragma once
#include <array>
#include <cstdint>

#include "modules/logic/LogicFrame.h"

namespace veltmark {

// Invert and Mask: one input and a lamp pattern per snapshot.
struct PatternRecord : InputsRecord<1> {
    std::array<std::uint8_t, kSnapshots> LedBits{};

    template <class IO>
    void visit(IO& io) {
        InputsRecord<1>::visit(io);
        io.u8s(LedBits);
    }
};

// The live pattern is a copy of the current snapshot's: the lamps change it, a store writes it back.
class PatternFrame : public InputFrame<PatternRecord> {
public:
    using InputFrame::InputFrame;

    std::uint8_t LedBits = 0;  // as the record stores it, so that an eighth bit from a file survives a save

    void PatchChange() override {
        recallInputs();
        LedBits = rec().LedBits[snapshot()];
    }
    void PatchStore() override {
        storeInputs();
        rec().LedBits[snapshot()] = LedBits;
    }

    std::uint8_t pattern() const { return LedBits & logic::kPatternBits; }
    // A lamp of the row; the output follows on the next update.
    void toggleBit(int bit) {
        LedBits ^= static_cast<std::uint8_t>(1u << bit);
        engine_.utilities.SetModified(true);
    }
};

// Inverts the input's bits that are lit in the pattern.
class InvertInstance final : public PatternFrame {
public:
    using PatternFrame::PatternFrame;

    static constexpr InputDecl kInputs[] = {{0, "", " Input", "Value to be XORd with button bits", 0}};
    static constexpr const char* kLampsTip = "";

    void UpdateModule() override { sendOnChange(input(0) ^ pattern()); }
};

// Passes only the input's bits that are lit in the pattern.
class MaskInstance final : public PatternFrame {
public:
    using PatternFrame::PatternFrame;

    static constexpr InputDecl kInputs[] = {{0, "", " Input", "Value to be ANDed with button bits", 0}};
    static constexpr const char* kLampsTip = "bits set allow input bits to pass (ANDed with input)";

    void UpdateModule() override { sendOnChange(input(0) & pattern()); }
};

using Invert = ModuleType<InvertInstance>;
using Mask = ModuleType<MaskInstance>;

}  // namespace veltmark
