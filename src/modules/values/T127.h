#pragma once
#include <cstdint>

#include "modules/values/ValueFrame.h"

namespace veltmark {

// The record of Table #127: the step of table 127 to send, per snapshot.
struct T127Record : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> Steps{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(Steps);
    }
};

// Sends one step of table 127 of the table store: on every tick the value of the chosen step, when it
// changed, so that edits of the table reach the bus on the next tick. Off, it sends nothing.
class T127Instance final : public ValueFrame<T127Record> {
public:
    using ValueFrame::ValueFrame;
    static constexpr int kTable = 127;
    static constexpr std::uint8_t kStartStep = 7;

    std::uint8_t Step = 0;
    std::uint8_t LastOut = 0;

    void SetSnapshotDefaults() override { rec().Steps.fill(kStartStep); }
    // A step byte above 127 comes only from a damaged file; it still reads within table 127.
    void PatchChange() override { Step = rec().Steps[snapshot()] & 127; }
    void PatchStore() override { rec().Steps[snapshot()] = Step; }
    void UpdateModule() override {
        const std::uint8_t v = engine_.tables.Tables.value(kTable, Step);
        if (v == LastOut) return;
        LastOut = v;
        send(v);
    }
};

using T127 = ModuleType<T127Instance>;

}  // namespace veltmark
