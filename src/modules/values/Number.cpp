/*
 * Keeps a value 0..Limit per snapshot and sends it. The limit and tooltip are label settings held
 * in the record's Name, read at load and rewritten whenever the label changes.
 */
#include "modules/values/Number.h"

#include <algorithm>
#include <cstdio>

namespace veltmark {

void NumberInstance::Form_Load() {
    values::LabelReader settings(rec().Name);
    // A Name without settings keeps the defaults.
    if (!settings.present()) return;
    Limit = values::storedLimit(settings.number());
    Tip = settings.rest().value_or(kDefaultTip);
}

void NumberInstance::setValue(int value) {
    NumValue = static_cast<std::uint8_t>(std::clamp<int>(value, 0, Limit));
    send(NumValue);
}

void NumberInstance::PatchChange() { setValue(rec().Values[snapshot()]); }

std::string NumberInstance::caption() const {
    char text[16];
    std::snprintf(text, sizeof text, "%d: %3d", mID + 1, NumValue);
    return text;
}

void NumberInstance::applyLabel(const values::ValueLabel& label) {
    Limit = std::clamp<std::int16_t>(label.Limit, 1, values::kMaxLimit);
    Tip = label.Tip;
    // A limit lowered below the value pulls the value down and sends it.
    if (Limit < NumValue) setValue(Limit);
    rec().Name = values::LabelWriter().number(Limit).rest(Tip).str();
}

}  // namespace veltmark
