#pragma once
// What every user-function panel with inputs does on an update: it evaluates its chosen slot on its inputs
// (on each rise of its clock, for a clocked type) and turns the slot's requests into its output, the count
// of inputs shown, a change of slot and the inputs' tips. A type gives its face as a traits class:
//
//     struct UFVFace {
//         static constexpr UFType kUFType = UFType::UFV;
//         static constexpr bool kClocked = false;      // input 0 is a clock when true
//         static constexpr std::uint8_t kNewCount = 3;  // value inputs a new instance shows
//     };
//     class UFVInstance final : public UFFrame<UFVFace> { ... static constexpr InputDecl kInputs[] = {...}; };
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/ModuleType.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/modules/UFRecord.h"

namespace veltmark::userfunc {

inline constexpr int kValueInputs = 4;  // value inputs a panel can show

template <class Face>
class UFFrame : public Instance<UFInputsRecord<(Face::kClocked ? 1 : 0) + kValueInputs>> {
public:
    static constexpr bool kClocked = Face::kClocked;
    static constexpr int kFirstValue = kClocked ? 1 : 0;  // the input that is In1
    static constexpr int kInputCount = kFirstValue + kValueInputs;
    using Record = UFInputsRecord<kInputCount>;

    UFFrame(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : Instance<Record>(engine, info, recs, index), uf_(engine.state<UserFunctions>()) {}

    std::array<InputLink, kInputCount> In;
    std::uint8_t StoredSlot = 0;   // the slot chosen on the panel, as the current snapshot holds it
    std::uint8_t CurrentSlot = 0;  // the slot evaluated: the chosen one unless a GOTO moved it
    std::uint8_t LastOut = 0;      // the last output written
    std::uint8_t ShownInputs = kUnlaid;  // value inputs shown; kUnlaid before the first layout
    bool ClockArmed = false;        // the clock read 0 since the last evaluation
    std::array<std::string, kInputCount> Tips;  // the inputs' tips as the slot last asked; empty: the declared one

    void Form_Load() override {
        StoredSlot = CurrentSlot = slotOf(this->rec().SnapSlot[this->snapshot()]);
        ShownInputs = kUnlaid;
        InitIns(this->rec().NumIns);
    }
    void SetSnapshotDefaults() override { InitIns(Face::kNewCount); }

    void UpdateModule() override {
        const Timers& timers = this->engine_.timers;
        if (timers.ResetPending) CurrentSlot = StoredSlot;
        if (!uf_.UFRunning) return;
        std::uint8_t clock = 0;
        if constexpr (kClocked) {
            clock = this->read(In[0]);
            const bool autoStart = uf_.AutoStart && timers.ResetPending;
            if (clock == 0 && !autoStart) {
                ClockArmed = true;
                return;
            }
            if (clock != 126 && !ClockArmed && !autoStart) return;
            ClockArmed = false;
        }
        UFContext& context = uf_.context;
        context.CurClock = clock;
        for (int k = 0; k < kValueInputs; ++k) context.CurInputs[k] = this->read(In[kFirstValue + k]);
        uf_.evaluateFor(Face::kUFType, this->mID, CurrentSlot);
        applyRequests(uf_.results());
    }

    void PatchChange() override {
        Record& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputCount; ++k) this->recallInput(In[k], r.In.pos(k, s));
        StoredSlot = CurrentSlot = slotOf(r.SnapSlot[s]);
    }
    void PatchStore() override {
        Record& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputCount; ++k) this->storeInput(In[k], r.In.name(k, s), r.In.pos(k, s));
        r.SnapSlot[s] = StoredSlot;
    }
    std::span<InputLink> inputLinks() override { return In; }

    // The panel's slot chooser: this slot from now on, stored with the next snapshot store.
    void chooseSlot(int slot) { StoredSlot = CurrentSlot = slotOf(slot); }

    // Shows n value inputs (at most four); the count belongs to the record, not to a snapshot. A hidden
    // input keeps its connection and is still read.
    void InitIns(int n) {
        if (n == ShownInputs) return;
        ShownInputs = static_cast<std::uint8_t>(n);
        this->rec().NumIns = static_cast<std::uint8_t>(std::min(n, kValueInputs));
    }
    int shownValueInputs() const { return std::min<int>(this->rec().NumIns, kValueInputs); }

private:
    static constexpr std::uint8_t kUnlaid = 255;
    static std::uint8_t slotOf(int slot) { return static_cast<std::uint8_t>(std::clamp(slot, 0, kSlots - 1)); }

    // The requests these panels handle, in their order: output, input count, slot, tips. LED and label
    // requests are dropped with the flags.
    void applyRequests(ResultRequests& r) {
        const std::uint8_t flags = r.Flags;
        if ((flags & kRequestOut) && r.Out != LastOut) {
            LastOut = r.Out;
            this->writeOutput(r.Out);
        }
        if (flags & kRequestLedCount) InitIns(r.LedRows);
        if (flags & kRequestGoto) CurrentSlot = slotOf(r.Goto);
        if (flags & kRequestToolTip)
            for (int k = 0; k < kInputCount; ++k) Tips[k].assign(r.Tips[k + 1 - kFirstValue]);
        r.Flags = 0;
    }

    UserFunctions& uf_;
};

}  // namespace veltmark::userfunc
