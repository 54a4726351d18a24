/*
 * Keeps Bar's slider and its record in step. Limit, colour and tip are read from the Name on load
 * and written back there on each label change; the position goes to the bus on every move and
 * recall.
 */
#include "modules/values/Bar.h"

#include <algorithm>

namespace veltmark {

void BarInstance::Form_Load() {
    values::LabelReader settings(rec().Name);
    if (!settings.present()) return;
    // The fields are read in order: limit, colour, tip. A limit that is unreadable or outside
    // 1..kMaxLimit falls back to kMaxLimit.
    Limit = values::storedLimit(settings.number());
    Color = settings.number().value_or(kDefaultColor);
    Tip = settings.rest().value_or(kDefaultTip);
}

void BarInstance::setPosition(int position) {
    Position = static_cast<std::int16_t>(std::clamp<int>(position, 0, Limit));
    send(static_cast<std::uint8_t>(Position));
}

// The stored value goes to the bus as it is, even above the limit, where the slider stops.
void BarInstance::PatchChange() {
    const std::uint8_t v = rec().Values[snapshot()];
    send(std::min<std::uint8_t>(v, 127));
    Position = std::min<std::int16_t>(v, Limit);
}

void BarInstance::applyLabel(const values::ValueLabel& label) {
    Limit = std::clamp<std::int16_t>(label.Limit, 1, values::kMaxLimit);
    Color = label.Color;
    Tip = label.Tip;
    if (Position > Limit) setPosition(Limit);
    rec().Name = values::LabelWriter().number(Limit).number(Color).rest(Tip).str();
}

}  // namespace veltmark
