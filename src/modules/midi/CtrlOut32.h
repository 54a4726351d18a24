// CtrlOut32: Ctrl Change Sliders, 32 sliders that each send a controller, a key pressure or a table step.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "modules/midi/MidiFrame.h"

namespace veltmark {

inline constexpr int kCtrlSliders = 32;

// What each slider of a Ctrl Change Sliders sends: a controller, a key's pressure, or a step of table 127.
enum class SliderMode : std::uint8_t { Controller = 0, PolyPressure = 1, Table127 = 2 };

// The settings of the 32 sliders, not per snapshot: what the settings dialog edits. Colour 0 is off:
// neither drawn nor sent; 1..4 are on, in the colours of kSliderColours.
struct CtrlSliderSettings {
    std::array<std::uint8_t, kCtrlSliders> Color{};
    std::array<std::uint8_t, kCtrlSliders> Channel{};  // 0..15
    std::array<std::uint8_t, kCtrlSliders> Port{};     // 0..3
    std::array<std::uint8_t, kCtrlSliders> Number{};   // controller, key or table step, 0..127
    std::array<std::uint8_t, kCtrlSliders> Mode{};     // a SliderMode; any other value acts as a controller
    std::array<std::string, kCtrlSliders> Doc;          // shown while the mouse is over the slider

    // The dialog's commands, each on the selected sliders.
    using Selection = std::bitset<kCtrlSliders>;
    void setChannel(Selection selected, int port, int channel);
    // The first selected slider gets `first`, each later one the next number, wrapping from 127 to 0.
    void numberFrom(Selection selected, std::uint8_t first);
    // Controller, then poly pressure, then table 127, then controller again.
    void stepMode(Selection selected);
    void setColor(Selection selected, std::uint8_t color);
    void setDoc(Selection selected, const std::string& text);
    // The highest slider that is on; nothing when none is.
    std::optional<int> lastOn() const;
};

// The record of Ctrl Change Sliders. The head's priority field keeps LastShown in its high byte.
struct CtrlOut32Record : ModuleRecordHead {
    std::string Spare;  // kept as read, never used
    CtrlSliderSettings Sliders;
    std::array<std::uint8_t, kSnapshots * kCtrlSliders> Values{};  // slider i in snapshot s at s * 32 + i
    std::array<std::uint8_t, 98> Reserved{};

    // The last slider the panel shows; 0: not set, the panel shows all 32.
    std::uint8_t lastShown() const { return static_cast<std::uint8_t>((Priority >> 8) & 0xFF); }
    void setLastShown(std::uint8_t last) { Priority = static_cast<std::int16_t>(last << 8); }

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.str(Spare);
        io.strings(Sliders.Doc);
        io.u8s(Sliders.Color);
        io.u8s(Sliders.Channel);
        io.u8s(Sliders.Port);
        io.u8s(Sliders.Number);
        io.u8s(Values);
        io.u8s(Sliders.Mode);
        io.u8s(Reserved);
    }
};

// Where the panel draws its sliders and where the mouse edits them, in pixels of the panel. Slider i's
// column starts at 11 * i + 2; a bar stands on row 146 and rises 128 / 127 pixels per value step.
namespace SliderGeometry {
inline constexpr int kPitch = 11;
inline constexpr int kFirstLeft = 2;
inline constexpr int kTop = 16;     // top of a slider's column
inline constexpr int kBase = 146;   // the row a bar stands on
inline constexpr int kLabelTop = 147;
inline constexpr int kLeft = 3;     // the area where the mouse edits, both ends included
inline constexpr int kRight = 353;
inline constexpr int kAreaTop = 17;
inline constexpr int kAreaBottom = 147;
inline constexpr float kScale = 128.0F / 127.0F;

struct Hit {
    int slider;
    int value;
};
// The slider and value under the mouse; nothing outside the area.
std::optional<Hit> sliderAt(int x, int y);
// The value of a row while dragging, wherever the mouse is: 0..127.
int valueAt(int y);
// The slider of a column while painting, wherever the mouse is: 0..31.
int sliderOfColumn(int x);
// The height of a bar, 0..128 pixels.
int barHeight(int value);
}  // namespace SliderGeometry

// Ctrl Change Sliders: 32 sliders that the user draws with the mouse. Each sends its value by its own
// settings, as a controller, as a key's pressure, or into table 127. The values are stored per snapshot;
// a recall, the reset pulse and the settings dialog's OK send all sliders again.
class CtrlOut32Instance final : public Instance<CtrlOut32Record> {
public:
    using Instance::Instance;

    std::array<std::int16_t, kCtrlSliders> Values{};  // the working values, which the panel draws
    std::int16_t Current = 0;                         // the slider last pressed or painted
    std::uint8_t LastShown = 0;

    void Form_Load() override;
    // A new panel's sliders are all on in colour 1.
    void SetSnapshotDefaults() override { rec().Sliders.Color.fill(1); }
    // While a reset is pending, every update sends all sliders again.
    void UpdateModule() override;
    // Recalls the values and sends all sliders.
    void PatchChange() override;
    void PatchStore() override;

    // The mouse. A press, and a drag with another button than the left, sets the slider under the mouse and
    // makes it current without sending; a left drag sets and sends the current slider on every move, also
    // at an unchanged value.
    void press(int slider, int value);
    void dragCurrent(int value);

    // The settings dialog's OK: the new settings, the panel's width from the last slider that is on, and
    // all sliders sent. Only slider 0 on, or none, leaves the width; otherwise at least three show.
    void applySettings(const CtrlSliderSettings& settings);

    void SendSlider(int slider);
    void SendAllSliders();

private:
    // The current snapshot's values and the panel's width, from the record.
    void recallValues();

    MidiTrack track_{engine_};
};

using CtrlOut32 = ModuleType<CtrlOut32Instance>;

}  // namespace veltmark
