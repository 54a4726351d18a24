#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Inputs.h"
#include "engine/ModuleType.h"
#include "engine/RecordHead.h"
#include "engine/Timers.h"
#include "userfunc/modules/UFLampFrame.h"

namespace veltmark::userfunc {

struct UFXRecord : ModuleRecordHead {
    std::int16_t LedCount = 0;  // lamps in the column, 0..16; the instance's, not a snapshot's
    InputTable<6> In;
    std::array<std::uint8_t, kSnapshots> Spare{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.i16(LedCount);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Spare);
    }
};

// UFX: a clock, four value inputs and a formula input that chooses the slot, so another module can switch
// the function while the patch plays. Evaluates on each rise of the clock (every update while it is 126)
// and shows a column of up to 16 lamps, bit 0 on the top one. GOTO and label requests have no place here.
class UFXInstance final : public Instance<UFXRecord> {
public:
    static constexpr int kMaxLamps = 16;
    static constexpr int kFormula = 5;
    static constexpr InputDecl kInputs[] = {{0, "", " Clock", "Strobe to process; Turbo (126)  = continuous", 0},
                                            {1, "", " Input 1", "In 1", 1},
                                            {2, "", " Input 2", "In 2", 2},
                                            {3, "", " Input 3", "in 3", 3},
                                            {4, "", " Input 4", "In 4", 4},
                                            {5, "", " Formula", "Select Formula Number", 5}};

    UFXInstance(Engine& engine, const TypeInfo& info, std::vector<UFXRecord>& recs, std::int16_t index)
        : Instance(engine, info, recs, index), uf_(engine.state<UserFunctions>()) {}

    std::array<InputLink, 6> In;
    std::int16_t CurrentSlot = -1;  // the formula input's last value; -1 until the first update
    std::uint8_t LastOut = 0;
    bool ClockArmed = false;
    LampPattern Lamps;
    std::array<std::string, 5> Tips;  // clock and In1..In4 as the slot last asked; empty: the declared tip

    void Form_Load() override {
        CurrentSlot = -1;
        Lamps = {};
        Lamps.layOut(std::clamp<int>(rec().LedCount, 0, kMaxLamps));  // the record keeps a file's count
    }
    void SetSnapshotDefaults() override { InitLeds(1); }

    void InitLeds(int count) {
        const int n = std::clamp(count, 0, kMaxLamps);
        if (Lamps.layOut(n)) rec().LedCount = static_cast<std::int16_t>(n);
    }
    int lampCount() const { return Lamps.LastLedIndex + 1; }

    void UpdateModule() override {
        if (!uf_.UFRunning) return;
        CurrentSlot = read(In[kFormula]);
        const std::uint8_t clock = read(In[0]);
        const bool autoStart = uf_.AutoStart && engine_.timers.ResetPending;
        if (clock == 0 && !autoStart) {
            ClockArmed = true;
            return;
        }
        if (clock != 126 && !ClockArmed && !autoStart) return;
        UFContext& context = uf_.context;
        context.CurClock = clock;
        for (int k = 0; k < 4; ++k) context.CurInputs[k] = read(In[1 + k]);
        uf_.evaluateFor(UFType::UFX, mID, CurrentSlot);
        ResultRequests& r = uf_.results();
        const std::uint8_t flags = r.Flags;
        if ((flags & kRequestOut) && r.Out != LastOut) {
            LastOut = r.Out;
            writeOutput(r.Out);
        }
        if (flags & kRequestLedCount) InitLeds(r.LedRows);
        if (flags & kRequestLed) Lamps.apply(r.Leds);
        if (flags & kRequestToolTip)
            for (int k = 0; k < 5; ++k) Tips[k] = r.Tips[k];
        r.Flags = 0;
        ClockArmed = false;
    }

    void PatchChange() override {
        for (int k = 0; k < 6; ++k) recallInput(In[k], rec().In.pos(k, snapshot()));
    }
    void PatchStore() override {
        const int s = snapshot();
        for (int k = 0; k < 6; ++k) storeInput(In[k], rec().In.name(k, s), rec().In.pos(k, s));
    }
    std::span<InputLink> inputLinks() override { return In; }

private:
    UserFunctions& uf_;
};
using UFX = ModuleType<UFXInstance>;

}  // namespace veltmark::userfunc
