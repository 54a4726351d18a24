/*
 * Runs eight values set by knobs, one of them selected, and puts the selected value on the bus.
 * Each change of selection or value goes through SetButton, which honours the lock unless forced,
 * and ShowSelection then copies the selection to the shown boxes. A recall loads the values under
 * the lock as it was before, then reads the new lock and selection from the selection byte; a
 * store writes them back with bit 7 set when unlocked.
 */
#include "modules/values/Radio.h"

#include "engine/Xtras.h"
#include "modules/knobs/KnobPress.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

void RadioInstance::Form_Load() {
    // Counting down leaves button 0 selected.
    for (int k = kButtons - 1; k >= 0; --k) SetButton(k, 0);
    ShowSelection();
}

int RadioInstance::knobStyle() const {
    const int style = rec().Own;
    return style >= 0 && style < Xtras::KnobStyles ? style : Xtras::KnobStyles - 1;
}

void RadioInstance::nextKnobStyle() {
    rec().Own = static_cast<std::int16_t>((knobStyle() + 1) % Xtras::KnobStyles);
    ShowSelection();
}

void RadioInstance::SetButton(int index, int value, bool force) {
    // The index is wrapped to its low three bits, so 9 selects button 1.
    Sel = index & (kButtons - 1);
    if (!Locked || force) Values[Sel] = static_cast<std::uint8_t>(value & 127);
    send(Values[Sel]);
}

void RadioInstance::ShowSelection() {
    ShownStage = Sel;
    ShownOut = Values[Sel];
}

void RadioInstance::pressKnob(int knob, int buttons, int modifiers, int dial) {
    if (buttons != knobs::kLeftButton || knob < 0 || knob >= kButtons) return;
    // Pressing the selected knob takes the dial value, while pressing another keeps that knob's
    // value and only selects it; Shift, Ctrl or Alt alone then sets 127, 0 or 64 instead.
    int v = knob == Sel ? dial : Values[knob];
    switch (modifiers) {
    case knobs::kShiftKey: v = 127; break;
    case knobs::kCtrlKey: v = 0; break;
    case knobs::kAltKey: v = 64; break;
    default: break;
    }
    SetButton(knob, v);
    ShowSelection();
}

void RadioInstance::dragKnob(int knob, int buttons, int modifiers, int dial) {
    if (buttons != knobs::kLeftButton || modifiers != 0 || knob < 0 || knob >= kButtons) return;
    SetButton(knob, dial);
}

void RadioInstance::releaseKnob() {
    // While locked, the boxes keep what the press showed.
    if (!Locked) ShowSelection();
}

void RadioInstance::clickButton(int k) {
    SetButton(k, Values[k & (kButtons - 1)]);
    ShowSelection();
}

void RadioInstance::setSelectedValue(int value) {
    SetButton(Sel, value, true);
    ShowSelection();
}

void RadioInstance::openFill() { engine_.state<veltmark::UpdateSeq>().openFill(info().id, mID, Values); }

void RadioInstance::UpdateSeq() {
    const veltmark::UpdateSeq& seq = engine_.state<veltmark::UpdateSeq>();
    for (int k = 0; k < kButtons; ++k) Values[k] = seq.fillValue(k);
    SetButton(Sel, Values[Sel], true);
    ShowSelection();
}

void RadioInstance::PatchChange() {
    const int s = snapshot();
    // The lock before the recall decides whether the stored values are taken.
    for (int k = 0; k < kButtons; ++k) SetButton(k, rec().value(s, k));
    const std::uint8_t selection = rec().selection(s);
    Locked = (selection & kUnlockedBit) == 0;
    SetButton(selection & (kButtons - 1), Values[selection & (kButtons - 1)], true);
    ShowSelection();
}

void RadioInstance::PatchStore() {
    const int s = snapshot();
    for (int k = 0; k < kButtons; ++k) rec().value(s, k) = Values[k];
    rec().selection(s) = static_cast<std::uint8_t>(Sel | (Locked ? 0 : kUnlockedBit));
}

}  // namespace veltmark
