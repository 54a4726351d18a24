/*
 * Keeps the sixteen floating sliders' values, send settings and labels in the engine's patch
 * settings, and sends each changed value as a controller or key pressure message. A slider move
 * goes through SetSlider, which writes the patch value and the slider's bus source before
 * SendSlider compares it with LastSent. The constructor installs UpdateAllFCPCtrls as the engine's
 * hook, so that a pending reset sends every slider out again. Box text and loaded patches are held
 * in range by the setters and ApplySendSettings. Label files are read and written as CR LF text,
 * cut at whole UTF-8 characters.
 */
#include "engine/FloatingSliderControls.h"

#include <algorithm>
#include <mutex>

#include "engine/Engine.h"
#include "engine/SystemSources.h"
#include "engine/Utilities.h"
#include "platform/FileBytes.h"
#include "platform/Windows1252.h"

namespace veltmark {
namespace {

// Written to LastSent by UpdateAllFCPCtrls while a reset is pending.
constexpr std::int16_t kSendAgain = 255;
constexpr int kControlChange = 0xB0;
constexpr int kKeyPressure = 0xA0;
// Sliders 0..7 take their controller numbers from the first group, 8..15 from the second.
constexpr int kGroupSize = 8;
// The floating sliders record on track 0, whichever producer of MIDI shares it.
constexpr int kSliderTrack = 0;
// A label file is a few hundred bytes; a larger file is no label file.
constexpr std::uintmax_t kMaxLabelFileBytes = 1 << 20;

// Continuation bytes have the form 10xxxxxx; CutToCharacters skips them, so it counts only lead
// bytes.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
        // 11110xxx is 4. Anything else, a stray continuation byte included, gives 0 and fails the
        // check.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence that runs past the end fails, for example a lone 0xC3 as the last byte.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!isContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        i += length;
    }
    return true;
}

}  // namespace

FloatingSliderControls::FloatingSliderControls(Engine& engine) : engine_(engine) {
    std::lock_guard lock(engine_.mutex);
    // The hook captures this, so it is set under the engine lock here and cleared in the
    // destructor before the object goes away.
    engine_.UpdateAllFCPCtrls = [this] { UpdateAllFCPCtrls(); };
}

FloatingSliderControls::~FloatingSliderControls() {
    std::lock_guard lock(engine_.mutex);
    engine_.UpdateAllFCPCtrls = nullptr;
}

void FloatingSliderControls::SetSlider(int slider, std::uint8_t value) {
    // A slider number out of range is ignored rather than indexing past the arrays.
    if (slider < 0 || slider >= kFloatingSliders) return;
    engine_.settings.sliders.Values[slider] = value;
    // SendSlider reads the value back from the bus, so the bus has to be written first.
    engine_.modLists.ValueBus[Source::Slider1 + slider] = value;
    SendSlider(slider);
}

void FloatingSliderControls::UpdateFCP() {
    // Puts each stored value on the bus again, as after loading a patch; only values that differ
    // from LastSent go out.
    for (int i = 0; i < kFloatingSliders; ++i) SetSlider(i, engine_.settings.sliders.Values[i]);
}

void FloatingSliderControls::UpdateAllFCPCtrls() {
    // With sending off, LastSent is left untouched as well.
    if (!engine_.settings.sliders.SendCtrl) return;
    for (int i = 0; i < kFloatingSliders; ++i) {
        // While a reset is pending, every tick marks all sliders for sending again, so each one
        // goes out even if its value has not changed.
        if (engine_.timers.ResetPending) LastSent[i] = kSendAgain;
        SendSlider(i);
    }
}

void FloatingSliderControls::SendSlider(int slider) {
    const FloatingSliders& s = engine_.settings.sliders;
    if (!s.SendCtrl) return;
    const std::uint8_t v = engine_.modLists.ValueBus[Source::Slider1 + slider];
    // An unchanged value is not sent again, so repeated calls cost nothing on the MIDI port.
    if (v == LastSent[slider]) return;
    LastSent[slider] = v;

    // Channel 1..64 names a slot over four ports of sixteen channels. For example, Channel 20
    // gives slot 19, port 1, channel 3.
    const int slot = s.Channel - 1;
    const int port = slot / 16;
    const int channel = slot & 15;
    const bool firstGroup = slider < kGroupSize;
    // With both group numbers equal the second group is off: it drives its sources only.
    if (!firstGroup && s.CtrlGroup1 == s.CtrlGroup2) return;
    // Slider 3 with CtrlGroup1 10 gives controller 13. Slider 10 with CtrlGroup2 40 gives 40 + 10
    // - 8 = 42.
    const int data1 = firstGroup ? s.CtrlGroup1 + slider : s.CtrlGroup2 + slider - kGroupSize;
    const std::int32_t polyBit = firstGroup ? SysFlag::PolyFCP1 : SysFlag::PolyFCP2;
    // Each group has its own bit in the option word that switches it to polyphonic key pressure
    // (0xA0), with data1 as the key, instead of a control change (0xB0).
    const int status = ((engine_.timers.SysFlags & polyBit) ? kKeyPressure : kControlChange) | channel;
    engine_.midiOut.SendMIDI(port, status, data1, v, kSliderTrack);
}

void FloatingSliderControls::SetSendCtrl(bool on) { engine_.settings.sliders.SendCtrl = on ? 1 : 0; }

int FloatingSliderControls::SetChannelText(std::string_view text) {
    // The clamped value is stored and returned, so the box can show what was kept; for example,
    // "99" keeps 64.
    const int c = std::clamp<int>(ToValue(text), kMinSliderChannel, kMaxSliderChannel);
    engine_.settings.sliders.Channel = static_cast<std::uint8_t>(c);
    return c;
}

int FloatingSliderControls::SetGroupText(int group, std::string_view text) {
    // Values above 120 become 120, so group + 7 is still a controller number. Group 0 sets the
    // first box and any other value sets the second.
    const int g = std::min<int>(ToValue(text), kMaxSliderGroup);
    FloatingSliders& s = engine_.settings.sliders;
    (group == 0 ? s.CtrlGroup1 : s.CtrlGroup2) = static_cast<std::uint8_t>(g);
    return g;
}

void FloatingSliderControls::ApplySendSettings() {
    FloatingSliders& s = engine_.settings.sliders;
    // A loaded patch can hold any byte, so the box limits are applied again here, and SendCtrl
    // becomes exactly 0 or 1.
    s.Channel = static_cast<std::uint8_t>(std::clamp<int>(s.Channel, kMinSliderChannel, kMaxSliderChannel));
    s.CtrlGroup1 = static_cast<std::uint8_t>(std::min<int>(s.CtrlGroup1, kMaxSliderGroup));
    s.CtrlGroup2 = static_cast<std::uint8_t>(std::min<int>(s.CtrlGroup2, kMaxSliderGroup));
    s.SendCtrl = s.SendCtrl ? 1 : 0;
}

void FloatingSliderControls::SetLabel(int slider, std::string_view label) {
    if (slider < 0 || slider >= kFloatingSliders) return;
    engine_.settings.sliders.Labels[slider] = CutToCharacters(label, kSliderLabelLength);
}

std::string SliderCaption(const FloatingSliders& sliders) {
    if (!sliders.SendCtrl) return "Veltmark Floating Sliders";
    std::string caption = " Control Sliders   Chan: " + std::to_string(sliders.Channel) +
                          "    CC#1-8: " + std::to_string(sliders.CtrlGroup1);
    // Equal groups mean the second group sends nothing (see SendSlider), so the caption says Off.
    if (sliders.CtrlGroup1 != sliders.CtrlGroup2)
        caption += "    CC#9-16: " + std::to_string(sliders.CtrlGroup2);
    else
        caption += "    CC#9-16: Off ";
    return caption;
}

std::optional<std::vector<std::string>> ReadLabelFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    // The size cap goes to readFileBytes, so a file that is too large or cannot be read gives
    // nullopt.
    if (!readFileBytes(path, kMaxLabelFileBytes, bytes)) return std::nullopt;
    std::string text(bytes.begin(), bytes.end());
    // Only text that fails the UTF-8 check is converted, so UTF-8 files pass through unchanged.
    if (!validUtf8(text)) text = fromWindows1252(text);
    std::vector<std::string> labels;
    std::string_view rest = text;
    // Stops after sixteen lines. A shorter file gives fewer labels, and an empty file gives an
    // empty vector rather than nullopt.
    while (!rest.empty() && static_cast<int>(labels.size()) < kFloatingSliders) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The CR of a CR LF ending, as WriteLabelFile writes it, is dropped.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        labels.push_back(CutToCharacters(line, kSliderLabelLength));
        // The last line needs no newline, and a trailing newline ends the loop without adding an
        // empty label.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return labels;
}

bool WriteLabelFile(const std::filesystem::path& path, const std::array<std::string, kFloatingSliders>& labels) {
    std::string text;
    // Every label, empty ones included, gets its own line, so ReadLabelFile maps the lines back to
    // sliders in order.
    for (const std::string& label : labels) text += label + "\r\n";
    return replaceFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string CutToCharacters(std::string_view utf8, int count) {
    int characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        // Cuts at the lead byte of character count + 1, so a multi-byte character is never split.
        // For example, "héllo" cut to 2 keeps "hé", which is three bytes.
        if (characters == count) return std::string(utf8.substr(0, i));
        ++characters;
    }
    return std::string(utf8);
}

}  // namespace veltmark
