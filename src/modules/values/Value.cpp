/*
 * Runs the knob's instance. Form_Load takes the limit and tooltip from the record's Name and
 * SetKnob turns a position into output. A recall sends the stored byte, capped at the limit, and
 * moves the knob back to match. A store copies the output back, and applyLabel writes new settings
 * into the Name.
 */
#include "modules/values/Value.h"

#include <algorithm>

#include "engine/BasicMath.h"

namespace veltmark {

void ValueInstance::Form_Load() {
    SetKnob(0);
    values::LabelReader settings(rec().Name);
    if (!settings.present()) return;
    Limit = values::storedLimit(settings.number());
    // With Limit 64 the scale is about 0.504, so knob position 127 sends about 64.
    KnobScale = static_cast<float>(Limit) / 127.0f;
    Tip = settings.rest().value_or(kDefaultTip);
}

void ValueInstance::SetKnob(int position) {
    Position = static_cast<std::int16_t>(position & 127);
    send(static_cast<std::uint8_t>(basic::toInteger(static_cast<float>(Position) * KnobScale) & 127));
}

void ValueInstance::PatchChange() {
    std::uint8_t v = rec().Values[snapshot()];
    // A stored byte above the current limit is sent as the limit itself.
    if (v > Limit) v = static_cast<std::uint8_t>(Limit);
    send(v);
    // The knob position is found by dividing by the scale: output 32 at Limit 64 puts the knob
    // near 63.
    SetKnob(basic::toInteger(static_cast<float>(v) / KnobScale));
}

void ValueInstance::PatchStore() { rec().Values[snapshot()] = output(); }

void ValueInstance::applyLabel(const values::ValueLabel& label) {
    Limit = std::clamp<std::int16_t>(label.Limit, 1, values::kMaxLimit);
    KnobScale = static_cast<float>(Limit) / 127.0f;
    Tip = label.Tip;
    // Limit is set first, so SetKnob(127) sends exactly the new limit.
    if (Limit < output()) SetKnob(127);
    rec().Name = values::LabelWriter().number(Limit).rest(Tip).str();
}

}  // namespace veltmark
