#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PatchSettings.h"

namespace veltmark {

class Engine;

inline constexpr int kSliderLabelLength = 32;  // characters a label keeps
inline constexpr int kMinSliderChannel = 1;    // the channel box: channel slot + 1
inline constexpr int kMaxSliderChannel = 64;
inline constexpr int kMaxSliderGroup = 120;    // so that group + 7 is still a controller number

// The sixteen floating sliders apart from their window: each drives "~ slider  1" .. "~ slider 16" and,
// with the send box ticked, goes out as a controller (or key pressure) on one channel slot, sliders 1..8
// from the first controller group and 9..16 from the second. The state that a module file keeps lives in
// the engine's PatchSettings; this object adds what was last sent.
//
// Threading: the tick resends every slider while a reset is pending; every operation is called with the
// engine lock held. Construction and destruction take the lock themselves to hook into the tick.
class FloatingSliderControls {
public:
    explicit FloatingSliderControls(Engine& engine);
    ~FloatingSliderControls();
    FloatingSliderControls(const FloatingSliderControls&) = delete;
    FloatingSliderControls& operator=(const FloatingSliderControls&) = delete;

    // A slider moved: its source and the patch take the value, then it is sent.
    void SetSlider(int slider, std::uint8_t value);
    // Every slider's value goes on the bus again and out when it differs from what was last sent.
    void UpdateFCP();
    // While a reset is pending, every tick sends all sixteen sliders again.
    void UpdateAllFCPCtrls();

    void SetSendCtrl(bool on);
    // The channel box: a value box text limited to 1..64 (not a number gives 1). Returns what it keeps.
    int SetChannelText(std::string_view text);
    // A group box (0 first, 1 second): limited to 0..120. Returns what it keeps.
    int SetGroupText(int group, std::string_view text);
    // Keeps the settings of a loaded patch in the ranges the boxes allow.
    void ApplySendSettings();
    // A slider's label, cut to 32 characters.
    void SetLabel(int slider, std::string_view label);

private:
    void SendSlider(int slider);

    Engine& engine_;
    // The value last sent per slider; kSendAgain sends whatever the slider holds.
    std::array<std::int16_t, kFloatingSliders> LastSent{};
};

// The window caption: the MIDI settings while sending, else the window's name.
std::string SliderCaption(const FloatingSliders& sliders);

// Label files: plain text, one label per line, the first line for slider 1. Reading takes at most the
// first sixteen lines, each cut to 32 characters; text that is not UTF-8 is read as Windows-1252, as
// older files have it. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadLabelFile(const std::filesystem::path& path);
// Writes the sixteen labels, each ended by CR LF; false when the file could not be written.
bool WriteLabelFile(const std::filesystem::path& path, const std::array<std::string, kFloatingSliders>& labels);

// The first `count` characters of UTF-8 text.
std::string CutToCharacters(std::string_view utf8, int count);

}  // namespace veltmark
