#pragma once
#include <array>
#include <cstdint>

#include "engine/ModuleType.h"
#include "modules/math/Minus.h"

namespace veltmark {

// Per snapshot the Minus whose borrow a Carry puts out, by instance index, then bytes kept for later use.
struct CarryRecord : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> MinusIndex{};
    std::array<std::uint8_t, kSnapshots> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(MinusIndex);
        io.u8s(Reserved);
    }
};

// The borrow of one Minus, chosen from the list of Minus slots; "Cy" is lit while it is not 0.
class CarryInstance final : public Instance<CarryRecord> {
public:
    using Instance::Instance;

    // The chosen Minus as recalled or picked. A stored byte beyond the Minus slots is kept as it is and
    // read as an index of the borrow table by its low seven bits.
    std::uint8_t Chosen = 0;
    std::uint8_t Out = 0;  // the output as last written
    bool Lamp = false;

    // The entries of the list: one per Minus slot, free slots included; one while there is no Minus.
    int choices() const;
    // The list entry shown as chosen; -1 for a stored choice the list does not hold.
    int shownChoice() const { return Chosen < choices() ? Chosen : -1; }
    // What picking list entry `entry` does: read from the next update, stored with the next snapshot store.
    void choose(int entry);

    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override { Chosen = rec().MinusIndex[snapshot()]; }
    void PatchStore() override { rec().MinusIndex[snapshot()] = Chosen; }

private:
    ModuleTypeProcs* minus_ = nullptr;
    MinusCarry* carry_ = nullptr;
};

using Carry = ModuleType<CarryInstance>;

}  // namespace veltmark
