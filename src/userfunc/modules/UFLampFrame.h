#pragma once
// What the lamp panels with a slot chooser (ULR, UFO, ULM) do on an update: no clock, so the chosen slot
// is evaluated on every update; what the panel publishes as clock and inputs, and how it shows the LED
// requests, is the type's own. A type derives as
//
//     class ULRInstance final : public UFLampFrame<ULRInstance, ULRRecord, UFType::ULR> {
//         void publish(UFContext&);             // clock and inputs 0..3
//         void applyCount(const ResultRequests&);  // nLED
//         void applyLeds(const ResultRequests&);   // LED
//         void applyTips(const ResultRequests&);   // ToolTip (optional)
//         void applyLabel(const ResultRequests&);  // label (optional)
//     };
//
// The record carries SnapSlot, the slot chosen per snapshot.
#include <algorithm>
#include <cstdint>

#include "engine/ModuleType.h"
#include "engine/BasicMath.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

template <class Derived, class R, UFType T>
class UFLampFrame : public Instance<R> {
public:
    static constexpr UFType kUFType = T;

    UFLampFrame(Engine& engine, const TypeInfo& info, std::vector<R>& recs, std::int16_t index)
        : Instance<R>(engine, info, recs, index), uf_(engine.state<UserFunctions>()) {}

    std::uint8_t StoredSlot = 0;   // the slot chosen on the panel
    std::uint8_t CurrentSlot = 0;  // the slot evaluated: the chosen one unless a GOTO moved it
    std::uint8_t LastOut = 0;

    void Form_Load() override { StoredSlot = CurrentSlot = slotOf(this->rec().SnapSlot[this->snapshot()]); }

    void UpdateModule() override {
        if (this->engine_.timers.ResetPending) CurrentSlot = StoredSlot;
        if (!uf_.UFRunning) return;
        UFContext& context = uf_.context;
        context.CurClock = 0;
        std::fill_n(context.CurInputs.begin(), 4, std::uint8_t{0});
        self().publish(context);
        uf_.evaluateFor(T, this->mID, CurrentSlot);
        ResultRequests& r = uf_.results();
        const std::uint8_t flags = r.Flags;
        if ((flags & kRequestOut) && r.Out != LastOut) {
            LastOut = r.Out;
            this->writeOutput(r.Out);
        }
        if (flags & kRequestLedCount) self().applyCount(r);
        if (flags & kRequestLed) self().applyLeds(r);
        if (flags & kRequestGoto) CurrentSlot = slotOf(r.Goto);
        if (flags & kRequestToolTip) self().applyTips(r);
        if (flags & kRequestLabel) self().applyLabel(r);
        r.Flags = 0;
    }

    void PatchChange() override { StoredSlot = CurrentSlot = slotOf(this->rec().SnapSlot[this->snapshot()]); }
    void PatchStore() override { this->rec().SnapSlot[this->snapshot()] = StoredSlot; }

    // The panel's slot chooser: this slot from now on, stored with the next snapshot store.
    void chooseSlot(int slot) { StoredSlot = CurrentSlot = slotOf(slot); }

    // Requests a type has nothing to show for.
    void applyTips(const ResultRequests&) {}
    void applyLabel(const ResultRequests&) {}

protected:
    UserFunctions& uf_;

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    static std::uint8_t slotOf(int slot) { return static_cast<std::uint8_t>(std::clamp(slot, 0, kSlots - 1)); }
};

// A row or column of lamps that nLED lays out and LED lights: only the lamps whose bits differ from the
// pattern last applied change, so after a new layout (all dark) the same pattern leaves them dark.
struct LampPattern {
    std::int16_t LastLedIndex = -2;  // lamp count - 1 laid out; -2 before the first layout
    std::uint32_t LastLedBits = 0;
    std::uint32_t Lit = 0;  // bit i: lamp i shows red

    // Lays out n lamps (already limited); false when the count is the one shown.
    bool layOut(int n) {
        if (n - 1 == LastLedIndex) return false;
        LastLedIndex = static_cast<std::int16_t>(n - 1);
        Lit = 0;
        return true;
    }
    void apply(std::uint32_t bits) {
        if (bits == LastLedBits || LastLedIndex < 0) return;
        const std::uint32_t lamps = LastLedIndex >= 31 ? 0xFFFFFFFFu : (2u << LastLedIndex) - 1u;
        const std::uint32_t changed = (LastLedBits ^ bits) & lamps;
        LastLedBits = bits;
        Lit = (Lit & ~changed) | (bits & changed);
    }
};

}  // namespace veltmark::userfunc
