/*
 * Sends a one-tick pulse: a click arms it, the next tick sends the strobe value and the tick after
 * that sends 0. The colour, face text and tooltip are label settings read from the record's Name
 * at load and written back there by applyLabel.
 */
#include "modules/values/Strobe.h"

#include "engine/BasicMath.h"
#include "engine/Options.h"

namespace veltmark {

void StrobeInstance::Form_Load() {
    values::LabelReader settings(rec().Name);
    if (!settings.present()) return;
    Color = settings.number().value_or(kDefaultColor);
    Face = settings.text(kFaceWidth).value_or("");
    Tip = settings.rest().value_or(kDefaultTip);
}

std::uint8_t StrobeInstance::strobeValue() const {
    const std::optional<double> number = Options::ReadNumber(Face);
    if (!number) return 127;
    const float v = basic::toSingle(*number);
    // Example: a face of 200, 0 or 0.5 sends 127.
    if (v < 1 || v > 127) return 127;
    return static_cast<std::uint8_t>(basic::toInteger(v));
}

void StrobeInstance::UpdateModule() {
    switch (PulseState) {
    case kIdle: return;
    case kArmed:
        PulseState = kSent;
        send(strobeValue());
        return;
    default:
        PulseState = kIdle;
        send(0);
        return;
    }
}

void StrobeInstance::applyLabel(const values::ValueLabel& label) {
    Color = label.Color;
    Tip = label.Tip;
    Face = label.Face;
    rec().Name = values::LabelWriter().number(Color).text(Face, kFaceWidth).rest(Tip).str();
}

}  // namespace veltmark
