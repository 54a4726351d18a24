#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "engine/Xtras.h"
#include "modules/TypeList.h"
#include "modules/knobs/KnobPress.h"
#include "modules/knobs/KnobRecord.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

// A knob sequencer of N knobs: the stage input's value modulo N picks the knob whose value goes on the
// bus. The panel draws this state and calls the operations below when the user acts.
template <int N>
class KnobInstance final : public Instance<KnobRecord<N>> {
public:
    using Instance<KnobRecord<N>>::Instance;
    using FamilyState = veltmark::UpdateSeq;  // the fill editor's hand-over
    // UpdateModule tests On itself, so that a knob press can pause the instance without touching the
    // run lists.
    static constexpr bool kUpdatesWhileOff = true;

    enum Input { kStage };
    static constexpr InputDecl kInputs[] = {{kStage, "", " Stage", "Stage Select", 0}};

    std::array<InputLink, 1> In;
    std::array<std::uint8_t, N> KnobVal{};  // the values played and shown; 0..127
    std::int16_t CurrentStage = 0;          // the knob on the bus; its lamp is lit
    std::int16_t KnobSet = 0;               // the knob picture set shown, 0 .. Xtras::KnobStyles - 1
    // A knob press on a running instance pauses it: SavedOn keeps On (non-zero) and SavedStage the stage
    // until the release. The record's On stays as it is, so a save, the status dialog or the module map
    // during the press see the instance as it was.
    std::int16_t SavedOn = 0;
    std::int16_t SavedStage = 0;
    bool Dragging = false;  // a left or right press is held: drags may turn the pressed knob

    void Form_Load() override;
    // Sends only when the stage changes; holds while off or paused by a press.
    void UpdateModule() override;
    // Puts the current knob's value on the bus.
    void SendOut() override;
    // Recalls the current snapshot's connection and knobs and sends the current stage's value.
    void PatchChange() override;
    void PatchStore() override;
    // Takes back the fill editor's values; the bus follows at the next send.
    void UpdateSeq() override;
    std::span<InputLink> inputLinks() override { return In; }

    // The knob row's mouse, in the bits of knobs::pressedValue; `dial` is the value at the mouse angle.
    // A press makes the pressed knob the stage and sends it (the middle button only moves the stage);
    // the release gives a running instance its stage back.
    void pressKnob(int knob, int button, int shift, int dial);
    void dragKnob(int buttons, int shift, int dial);
    void releaseKnob();

    bool locked() const { return (this->rec().Own & KnobRecord<N>::kLockBit) != 0; }
    // The "Knob Graphics" button: the next picture set.
    void nextKnobSet();
    void setLocked(bool on);
    // Around the modal showing of the fill editor: hands the values over, and ends the hand-over.
    void openFill() override;
    void closeFill();

private:
    // Writes the knob set and the lock into the record, which keeps them for every snapshot.
    void storeLook(bool lock);
};

template <int N>
void KnobInstance<N>::Form_Load() {
    // Only sets 0..2 exist; a record from elsewhere naming another shows the first.
    const int set = this->rec().Own & KnobRecord<N>::kSetBits;
    KnobSet = static_cast<std::int16_t>(set < Xtras::KnobStyles ? set : 0);
}

template <int N>
void KnobInstance<N>::UpdateModule() {
    if (this->rec().On == 0 || SavedOn != 0) return;
    const auto s = static_cast<std::int16_t>(this->read(In[0]) % N);
    if (s == CurrentStage) return;
    CurrentStage = s;
    SendOut();
}

template <int N>
void KnobInstance<N>::SendOut() {
    this->writeOutput(KnobVal[CurrentStage]);
}

template <int N>
void KnobInstance<N>::PatchChange() {
    KnobRecord<N>& r = this->rec();
    const int s = this->snapshot();
    this->recallInput(In[0], r.In.pos(0, s));
    // The bus carries 0..127; a larger byte can only come from a damaged file.
    for (int k = 0; k < N; ++k) KnobVal[k] = r.value(k, s) & 127;
    SendOut();
}

template <int N>
void KnobInstance<N>::PatchStore() {
    KnobRecord<N>& r = this->rec();
    const int s = this->snapshot();
    this->storeInput(In[0], r.In.name(0, s), r.In.pos(0, s));
    for (int k = 0; k < N; ++k) r.value(k, s) = KnobVal[k];
}

template <int N>
void KnobInstance<N>::UpdateSeq() {
    const veltmark::UpdateSeq& fill = this->engine_.template state<veltmark::UpdateSeq>();
    for (int k = 0; k < N; ++k) KnobVal[k] = fill.fillValue(k);
}

template <int N>
void KnobInstance<N>::pressKnob(int knob, int button, int shift, int dial) {
    // A second button while one is held keeps what the first press saved, for the release to restore.
    if (SavedOn == 0) {
        SavedOn = this->rec().On;
        SavedStage = CurrentStage;
    }
    CurrentStage = static_cast<std::int16_t>(std::clamp(knob, 0, N - 1));
    if (!knobs::pressTurns(button)) return;
    Dragging = true;
    if (const auto v = knobs::pressedValue(button, shift, locked(), dial)) KnobVal[CurrentStage] = *v;
    SendOut();
}

template <int N>
void KnobInstance<N>::dragKnob(int buttons, int shift, int dial) {
    if (!knobs::dragTurns(buttons, shift, locked(), Dragging)) return;
    KnobVal[CurrentStage] = static_cast<std::uint8_t>(dial & 127);
    SendOut();
}

template <int N>
void KnobInstance<N>::releaseKnob() {
    Dragging = false;
    if (SavedOn == 0) return;  // a stopped instance keeps the pressed knob as its stage
    SavedOn = 0;
    CurrentStage = SavedStage;
    SendOut();
}

template <int N>
void KnobInstance<N>::nextKnobSet() {
    KnobSet = static_cast<std::int16_t>((KnobSet + 1) % Xtras::KnobStyles);
    storeLook(locked());
}

template <int N>
void KnobInstance<N>::setLocked(bool on) {
    storeLook(on);
}

template <int N>
void KnobInstance<N>::storeLook(bool lock) {
    const auto look = static_cast<std::int16_t>((lock ? KnobRecord<N>::kLockBit : 0) + KnobSet);
    if (this->rec().Own == look) return;
    this->rec().Own = look;
    this->engine_.utilities.SetModified(true);
}

template <int N>
void KnobInstance<N>::openFill() {
    this->engine_.template state<veltmark::UpdateSeq>().openFill(this->info().id, this->mID, KnobVal);
}

template <int N>
void KnobInstance<N>::closeFill() {
    this->engine_.template state<veltmark::UpdateSeq>().closeFill(this->info().id);
}

template <int N>
using KnobSeq = ModuleType<KnobInstance<N>>;

// The knob sequencers, one type per knob count; the catalogs and the preview take them from here.
inline constexpr SizedType kKnobSizes[] = {
    {TypeId::Knob2, 2}, {TypeId::Knob4, 4}, {TypeId::Knob8, 8}, {TypeId::Knob12, 12}, {TypeId::Knob16, 16}, {TypeId::Knob24, 24},
};

}  // namespace veltmark
