#pragma once
// What every user-function panel with inputs does on an update: it evaluates its chosen slot on its inputs
// (on each rise of its clock, for a clocked type) and turns the slot's requests into its output, the count
// of inputs or press buttons shown, its lamps or pressed buttons, a change of slot, the tips and its text
// line. A type gives its face as a traits class; what it leaves out takes the default shown:
//
//     struct UFVFace {
//         static constexpr UFType kUFType = UFType::UFV;
//         static constexpr bool kClocked = false;      // a clock input besides the value inputs
//         static constexpr int kNewCount = 3;          // value inputs (or press buttons) a new instance shows
//         static constexpr int kValueInputs = 4;       // connected value inputs, In1 on
//         static constexpr bool kClockLast = false;    // the clock follows the value inputs instead of leading
//         static constexpr int kButtons = 0;           // press buttons read as the inputs after the values
//         static constexpr UFLeds kLeds = UFLeds::None;  // what LED requests drive
//         static constexpr bool kLabel = false;        // label requests set the panel's text line
//         using Record = UFInputsRecord<inputs>;       // UFButtonsRecord<inputs> for a type with buttons
//     };
//     class UFVInstance final : public UFFrame<UFVFace> { ... static constexpr InputDecl kInputs[] = {...}; };
//
// nLED sets how many value inputs show, or how many press buttons on a type with buttons; the count belongs
// to the record, not to a snapshot.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/ModuleType.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/modules/UFRecord.h"

namespace veltmark::userfunc {

// What a type's LED requests drive: nothing, a lamp per input, or the press buttons.
enum class UFLeds : std::uint8_t { None, Lamps, Buttons };

// A face's traits with their defaults filled in.
template <class Face>
struct UFShape {
    static constexpr bool kClocked = Face::kClocked;
    static constexpr int kValueInputs = [] {
        if constexpr (requires { Face::kValueInputs; }) return Face::kValueInputs;
        return 4;
    }();
    static constexpr bool kClockLast = [] {
        if constexpr (requires { Face::kClockLast; }) return Face::kClockLast;
        return false;
    }();
    static constexpr int kButtons = [] {
        if constexpr (requires { Face::kButtons; }) return Face::kButtons;
        return 0;
    }();
    static constexpr UFLeds kLeds = [] {
        if constexpr (requires { Face::kLeds; }) return Face::kLeds;
        return UFLeds::None;
    }();
    static constexpr bool kLabel = [] {
        if constexpr (requires { Face::kLabel; }) return Face::kLabel;
        return false;
    }();
    static constexpr int kInputCount = kValueInputs + (kClocked ? 1 : 0);
    static constexpr int kClockInput = !kClocked ? -1 : kClockLast ? kValueInputs : 0;
    static constexpr int kFirstValue = kClocked && !kClockLast ? 1 : 0;

    template <class F>
    static auto recordOf() {
        if constexpr (requires { typename F::Record; })
            return typename F::Record{};
        else
            return UFInputsRecord<kInputCount>{};
    }
    using Record = decltype(recordOf<Face>());
};

template <class Face>
class UFFrame : public Instance<typename UFShape<Face>::Record> {
    using Shape = UFShape<Face>;

public:
    static constexpr UFType kUFType = Face::kUFType;
    static constexpr bool kClocked = Shape::kClocked;
    static constexpr int kValueInputs = Shape::kValueInputs;
    static constexpr int kButtons = Shape::kButtons;
    static constexpr UFLeds kLeds = Shape::kLeds;
    static constexpr bool kLabel = Shape::kLabel;
    static constexpr int kInputCount = Shape::kInputCount;  // connections, the clock included
    static constexpr int kClockInput = Shape::kClockInput;  // -1 without a clock
    static constexpr int kFirstValue = Shape::kFirstValue;  // the input that is In1
    // What nLED counts: the press buttons on a type with buttons, else the value inputs.
    static constexpr int kShownMax = kButtons > 0 ? kButtons : kValueInputs;
    static constexpr int kLamps = kLeds == UFLeds::Lamps ? kInputCount : 0;  // one per input, the clock's last
    static constexpr int kTipCount = kInputCount + kButtons;  // the connections' tips, then the buttons'
    using Record = typename Shape::Record;

    UFFrame(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : Instance<Record>(engine, info, recs, index), uf_(engine.state<UserFunctions>()) {}

    std::array<InputLink, kInputCount> In;
    std::uint8_t StoredSlot = 0;   // the slot chosen on the panel, as the current snapshot holds it
    std::uint8_t CurrentSlot = 0;  // the slot evaluated: the chosen one unless a GOTO moved it
    std::uint8_t LastOut = 0;      // the last output written
    std::uint8_t ShownInputs = kUnlaid;  // the last count nLED gave, before limiting; kUnlaid before the first
    bool ClockArmed = false;        // the clock read 0 since the last evaluation
    std::array<std::string, kTipCount> Tips;  // the tips as the slot last asked; empty: the declared one
    std::array<bool, kButtons> Pressed{};     // the press buttons, read as the inputs after the values
    std::array<bool, kLamps> Lamps{};         // the lamps lit
    std::uint32_t LastLedBits = 0;  // the LED pattern last applied
    std::string LastLabel;          // the text line

    void Form_Load() override {
        StoredSlot = CurrentSlot = slotOf(this->rec().SnapSlot[this->snapshot()]);
        ShownInputs = kUnlaid;
        InitIns(storedCount());
    }
    void SetSnapshotDefaults() override { InitIns(Face::kNewCount); }

    void UpdateModule() override {
        const Timers& timers = this->engine_.timers;
        if (timers.ResetPending) CurrentSlot = StoredSlot;
        if (!uf_.UFRunning) return;
        std::uint8_t clock = 0;
        if constexpr (kClocked) {
            clock = this->read(In[kClockInput]);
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
        for (int i = 0; i < kButtons; ++i) context.CurInputs[kValueInputs + i] = Pressed[i] ? 1 : 0;
        uf_.evaluateFor(Face::kUFType, this->mID, CurrentSlot);
        applyRequests(uf_.results());
    }

    void PatchChange() override {
        Record& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputCount; ++k) this->recallInput(In[k], r.In.pos(k, s));
        StoredSlot = CurrentSlot = slotOf(r.SnapSlot[s]);
        if constexpr (kButtons > 0)
            for (int i = 0; i < kButtons; ++i) Pressed[i] = (r.SnapButtons[s] >> i) & 1;
    }
    void PatchStore() override {
        Record& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputCount; ++k) this->storeInput(In[k], r.In.name(k, s), r.In.pos(k, s));
        r.SnapSlot[s] = StoredSlot;
        if constexpr (kButtons > 0) {
            std::uint8_t bits = 0;
            for (int i = 0; i < kButtons; ++i) bits |= static_cast<std::uint8_t>(Pressed[i] ? 1 << i : 0);
            r.SnapButtons[s] = bits;
        }
    }
    std::span<InputLink> inputLinks() override { return In; }

    // The panel's slot chooser: this slot from now on, stored with the next snapshot store.
    void chooseSlot(int slot) { StoredSlot = CurrentSlot = slotOf(slot); }
    // A click on press button i: read at the next evaluation, stored with the next snapshot store.
    void toggleButton(int i) {
        if (i >= 0 && i < kButtons) Pressed[i] = !Pressed[i];
    }

    // Shows n value inputs (or press buttons), at most kShownMax. A hidden input keeps its connection and
    // is still read; a hidden button keeps its state.
    void InitIns(int n) {
        if (n == ShownInputs) return;
        ShownInputs = static_cast<std::uint8_t>(n);
        const int shown = std::clamp(n, 0, kShownMax);
        if constexpr (kButtons > 0)
            this->rec().ButtonCount = static_cast<std::int16_t>(shown);
        else
            this->rec().NumIns = static_cast<std::uint8_t>(shown);
    }
    // Value inputs shown (press buttons on a type with buttons).
    int shownValueInputs() const { return std::clamp<int>(storedCount(), 0, kShownMax); }
    // The tip bank of input k: the clock's is bank 0, In n's bank n.
    static constexpr int tipBank(int k) { return k == kClockInput ? 0 : k - kFirstValue + 1; }

private:
    static constexpr std::uint8_t kUnlaid = 255;
    // Stored slots keep their low seven bits, whatever a file holds.
    static std::uint8_t slotOf(int slot) { return static_cast<std::uint8_t>(slot & (kSlots - 1)); }

    int storedCount() const {
        if constexpr (kButtons > 0)
            return this->rec().ButtonCount;
        else
            return this->rec().NumIns;
    }

    void SetLedBits(std::uint32_t bits) {
        if constexpr (kLeds == UFLeds::Buttons) {
            // A pattern for buttons that do not exist is ignored; only the buttons whose bit changed since
            // the last pattern follow it, so a button the user clicked since stays as the user left it.
            const auto pattern = static_cast<std::int32_t>(bits);
            if (pattern < 0 || pattern >= (1 << kButtons) || bits == LastLedBits) return;
            const std::uint32_t changed = LastLedBits ^ bits;
            LastLedBits = bits;
            for (int i = 0; i < kButtons; ++i)
                if ((changed >> i) & 1) Pressed[i] = (bits >> i) & 1;
        } else if constexpr (kLeds == UFLeds::Lamps) {
            // Lamps change only while a value input shows; the unclocked type's lamps beyond the inputs
            // shown keep their state, the clocked type's clock lamp follows bit kValueInputs.
            const int lastShown = this->rec().NumIns - 1;
            if (bits == LastLedBits || lastShown < 0) return;
            const std::uint32_t changed = LastLedBits ^ bits;
            LastLedBits = bits;
            const int last = kClocked ? kLamps - 1 : lastShown;
            for (int k = 0; k <= last; ++k)
                if ((changed >> k) & 1) Lamps[k] = (bits >> k) & 1;
        }
    }

    // The requests in their order: output, count shown, LEDs, slot, tips, label. Those the type does not
    // handle are dropped with the flags.
    void applyRequests(ResultRequests& r) {
        const std::uint8_t flags = r.Flags;
        if ((flags & kRequestOut) && r.Out != LastOut) {
            LastOut = r.Out;
            this->writeOutput(r.Out);
        }
        if (flags & kRequestLedCount) InitIns(r.LedRows);
        if constexpr (kLeds != UFLeds::None)
            if (flags & kRequestLed) SetLedBits(r.Leds);
        if (flags & kRequestGoto) CurrentSlot = slotOf(r.Goto);
        if (flags & kRequestToolTip) {
            for (int k = 0; k < kInputCount; ++k) Tips[k].assign(r.Tips[tipBank(k)]);
            for (int i = 0; i < kButtons; ++i) Tips[kInputCount + i].assign(r.Tips[kValueInputs + 1 + i]);
        }
        if constexpr (kLabel)
            if ((flags & kRequestLabel) && r.Label != LastLabel) LastLabel.assign(r.Label);
        r.Flags = 0;
    }

    UserFunctions& uf_;
};

}  // namespace veltmark::userfunc
