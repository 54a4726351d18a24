/*
 * Implements the slider geometry, the settings dialog's commands and the runtime of Ctrl Change
 * Sliders. The panel maps mouse pixels to a slider and a value through SliderGeometry. press and
 * dragCurrent write the working Values, and SendSlider turns one value into a MIDI message or a
 * table write, according to that slider's settings. recallValues and PatchStore move Values
 * between the record and the working array for the current snapshot. applySettings replaces the
 * settings and sends every slider again.
 */
#include "modules/midi/CtrlOut32.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace veltmark {

namespace SliderGeometry {

std::optional<Hit> sliderAt(int x, int y) {
    if (x < kLeft || x > kRight || y < kAreaTop || y > kAreaBottom) return std::nullopt;
    // Example: x 25 gives (25 - 2) / 11 = 2, so slider 2. The area's ends, x 3 and x 353, give
    // sliders 0 and 31.
    return Hit{(x - kFirstLeft) / kPitch, valueAt(y)};
}

int valueAt(int y) {
    // The top row of the area lies one step above 127, so both of the two top rows give 127.
    const float steps = static_cast<float>(kAreaBottom - y) / kScale;
    // Example: y 20 gives 127 / (128 / 127) ≈ 126.0 steps, so value 126. The clamp also bounds
    // rows outside the area while dragging.
    return std::clamp(static_cast<int>(std::floor(steps)), 0, 127);
}

int sliderOfColumn(int x) {
    // Unlike sliderAt, this accepts any x. For example, x 400 gives column 36, which is clamped to
    // 31.
    const int column = static_cast<int>(std::floor((x - kFirstLeft) / static_cast<double>(kPitch)));
    return std::clamp(column, 0, kCtrlSliders - 1);
}

int barHeight(int value) {
    // Example: value 64 gives 64.5 pixels, which rounds to 65. Value 127 gives the full 128.
    return std::min(static_cast<int>(std::lround(static_cast<float>(value) * kScale)), 128);
}

}  // namespace SliderGeometry

void CtrlSliderSettings::setChannel(Selection selected, int port, int channel) {
    for (int i = 0; i < kCtrlSliders; ++i) {
        if (!selected[i]) continue;
        // Only the low bits are kept, so out-of-range input wraps rather than being refused. For
        // example, port 5 becomes 1.
        Port[i] = static_cast<std::uint8_t>(port & 3);
        Channel[i] = static_cast<std::uint8_t>(channel & 15);
    }
}

void CtrlSliderSettings::numberFrom(Selection selected, std::uint8_t first) {
    // Starting one below first lets the loop's increment give first to the first selected slider.
    // With first 127, the sliders get 127, then 0, then 1.
    int n = first - 1;
    for (int i = 0; i < kCtrlSliders; ++i)
        if (selected[i]) Number[i] = static_cast<std::uint8_t>(n = (n + 1) & 127);
}

void CtrlSliderSettings::stepMode(Selection selected) {
    for (int i = 0; i < kCtrlSliders; ++i)
        if (selected[i]) Mode[i] = static_cast<std::uint8_t>((Mode[i] + 1) % 3);
}

void CtrlSliderSettings::setColor(Selection selected, std::uint8_t color) {
    for (int i = 0; i < kCtrlSliders; ++i)
        if (selected[i]) Color[i] = color;
}

void CtrlSliderSettings::setDoc(Selection selected, const std::string& text) {
    for (int i = 0; i < kCtrlSliders; ++i)
        if (selected[i]) Doc[i] = text;
}

std::optional<int> CtrlSliderSettings::lastOn() const {
    for (int i = kCtrlSliders - 1; i >= 0; --i)
        if (Color[i] != 0) return i;
    return std::nullopt;
}

void CtrlOut32Instance::Form_Load() { recallValues(); }

void CtrlOut32Instance::recallValues() {
    const CtrlOut32Record& r = rec();
    const int s = snapshot();
    // A value above 127 can come only from a damaged file; sent as it is, the message would carry its low
    // seven bits (200 as 72).
    for (int i = 0; i < kCtrlSliders; ++i) Values[i] = ClampValue(r.Values[s * kCtrlSliders + i]);
    LastShown = r.lastShown();
}

void CtrlOut32Instance::UpdateModule() {
    if (engine_.timers.ResetPending) SendAllSliders();
}

void CtrlOut32Instance::PatchChange() {
    recallValues();
    SendAllSliders();
}

void CtrlOut32Instance::PatchStore() {
    CtrlOut32Record& r = rec();
    const int s = snapshot();
    // Snapshot s owns the 32 bytes from s * 32. For example, snapshot 2 writes bytes 64..95.
    for (int i = 0; i < kCtrlSliders; ++i) r.Values[s * kCtrlSliders + i] = static_cast<std::uint8_t>(Values[i]);
    // setLastShown overwrites the whole priority field, which leaves its low byte 0.
    r.setLastShown(LastShown);
}

void CtrlOut32Instance::press(int slider, int value) {
    // An out-of-range slider is dropped and Current keeps its value, because dragCurrent indexes
    // Values by Current without a check.
    if (slider < 0 || slider >= kCtrlSliders) return;
    Values[slider] = static_cast<std::int16_t>(std::clamp(value, 0, 127));
    Current = static_cast<std::int16_t>(slider);
}

void CtrlOut32Instance::dragCurrent(int value) {
    Values[Current] = static_cast<std::int16_t>(std::clamp(value, 0, 127));
    SendSlider(Current);
}

void CtrlOut32Instance::applySettings(const CtrlSliderSettings& settings) {
    CtrlOut32Record& r = rec();
    r.Sliders = settings;
    // No slider on and only slider 0 on both give 0, which keeps LastShown. A last slider of 1
    // shows up to slider 2, and 10 shows up to 10.
    const int last = settings.lastOn().value_or(0);
    if (last != 0) {
        LastShown = static_cast<std::uint8_t>(std::max(last, 2));
        r.setLastShown(LastShown);
    }
    engine_.utilities.SetModified(true);
    SendAllSliders();
}

void CtrlOut32Instance::SendSlider(int slider) {
    const CtrlSliderSettings& s = rec().Sliders;
    // A slider in colour 0 is off and never sends, not even from SendAllSliders.
    if (s.Color[slider] == 0) return;
    const int v = Values[slider];
    const int number = s.Number[slider] & 127;
    const int channel = s.Channel[slider] & 15;
    // Any mode above Table127 falls to the default and sends a controller.
    switch (static_cast<SliderMode>(s.Mode[slider])) {
    case SliderMode::PolyPressure: engine_.midiOut.SendMIDI(s.Port[slider], 0xA0 | channel, number, v, track_.number()); break;
    // This mode sends no message. It stores the value in step number of table 127.
    case SliderMode::Table127: engine_.tables.Tables.value(127, number) = static_cast<std::uint8_t>(v); break;
    default: engine_.midiOut.SendMIDI(s.Port[slider], 0xB0 | channel, number, v, track_.number()); break;
    }
}

void CtrlOut32Instance::SendAllSliders() {
    for (int i = 0; i < kCtrlSliders; ++i) SendSlider(i);
}

}  // namespace veltmark
