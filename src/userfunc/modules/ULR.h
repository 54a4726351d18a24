#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/Inputs.h"
#include "engine/RecordHead.h"
#include "engine/Timers.h"
#include "userfunc/modules/UFLampFrame.h"

namespace veltmark::userfunc {

struct ULRRecord : ModuleRecordHead {
    std::int16_t LedCount = 0;  // lamps in the row, 0..32; the instance's, not a snapshot's
    std::array<std::uint8_t, kSnapshots> SnapSlot{};
    std::array<std::uint8_t, kSnapshots> Spare{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.i16(LedCount);
        io.u8s(SnapSlot);
        io.u8s(Spare);
    }
};

// ULR: no inputs; evaluates its slot on every update and shows a row of up to 32 lamps that the slot lays
// out (nLED) and lights (LED), bit 0 on the leftmost lamp.
class ULRInstance final : public UFLampFrame<ULRInstance, ULRRecord, UFType::ULR> {
public:
    using UFLampFrame::UFLampFrame;
    static constexpr int kMaxLamps = 32;

    LampPattern Lamps;

    void Form_Load() override {
        UFLampFrame::Form_Load();
        Lamps = {};
        Lamps.layOut(std::clamp<int>(rec().LedCount, 0, kMaxLamps));  // the record keeps a file's count
    }
    void SetSnapshotDefaults() override { InitLeds(1); }

    void InitLeds(int count) {
        const int n = std::clamp(count, 0, kMaxLamps);
        if (Lamps.layOut(n)) rec().LedCount = static_cast<std::int16_t>(n);
    }
    int lampCount() const { return Lamps.LastLedIndex + 1; }

    void publish(UFContext&) {}
    void applyCount(const ResultRequests& r) { InitLeds(r.LedRows); }
    void applyLeds(const ResultRequests& r) { Lamps.apply(r.Leds); }
};
using ULR = ModuleType<ULRInstance>;

}  // namespace veltmark::userfunc
