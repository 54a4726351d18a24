#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>

#include "modules/tables/TableFrame.h"

namespace veltmark {

// TFit's record starts its own fields with a 16-bit word and ends with 128 bytes that nothing reads; a
// file's are carried as they are.
struct TFitRecord : ModuleRecordHead {
    std::int16_t Spare = 0;
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> SpareBytes{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.i16(Spare);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(SpareBytes);
    }
};

// TFit: puts out the value of the table nearest to its input, a table serving as the set of allowed
// values. It fits only when the input changes: a new table or new table contents wait for the next change.
class TFitInstance final : public TableFrame<TFitRecord> {
public:
    using TableFrame::TableFrame;

    enum Input { kValue, kTable };
    static constexpr InputDecl kInputs[] = {{kValue, "", " Step Number", "Step Number", 0},
                                            {kTable, "", " Select TFit Number", "Select Table Number", 1}};

    std::uint8_t LastIn = 0;  // the input last fitted; an input of 0 after a load is not fitted

    void UpdateModule() override {
        takeTable(input(kTable));
        const std::uint8_t x = input(kValue);
        if (x != LastIn) {
            LastIn = x;
            send(static_cast<std::uint8_t>(basic::clampTo7Bits(FitToTable(x))));
        }
        followTable();
    }

    // The value of the current table nearest to x; of values equally near, the one at the lowest step.
    int FitToTable(int x) {
        const std::span<const std::uint8_t, kTableSteps> values = table(TableNumber);
        int best = 0;
        int distance = 127;
        for (int i = 0; i < kTableSteps; ++i) {
            const int k = std::abs(x - values[i]);
            if (k == 0) return x;
            if (k < distance) {
                best = i;
                distance = k;
            }
        }
        return values[best];
    }
};

using TFit = ModuleType<TFitInstance>;

}  // namespace veltmark
