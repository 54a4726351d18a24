#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/Inputs.h"
#include "engine/RecordHead.h"
#include "engine/Timers.h"
#include "userfunc/modules/UFLampFrame.h"

namespace veltmark::userfunc {

struct UFORecord : ModuleRecordHead {
    std::int16_t IndicatorMode = 0;  // which indicators show, 0..4; the instance's, not a snapshot's
    std::array<std::uint8_t, kSnapshots> SnapSlot{};
    std::array<std::uint8_t, kSnapshots> Spare{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.i16(IndicatorMode);
        io.u8s(SnapSlot);
        io.u8s(Spare);
    }
};

// UFO: no connected inputs; evaluates its slot on every update. Its face is a lamp, a press button the
// slot reads as In1, and a text pad that doubles as a mouse pad; the slot chooses which show (nLED) and
// drives them (LED, label). The panel hands the button and the pad's mouse events in under the engine
// lock, so the clock thread reads them here and never from a widget.
class UFOInstance final : public UFLampFrame<UFOInstance, UFORecord, UFType::UFO> {
public:
    using UFLampFrame::UFLampFrame;
    static constexpr int kModes = 4;
    static constexpr const char* kButtonTip = "In1: pressed=1";

    // Which indicators show in each mode.
    static constexpr bool showsLamp(int mode) { return mode == 1 || mode == 3; }
    static constexpr bool showsButton(int mode) { return mode == 2 || mode == 3; }
    static constexpr bool showsPad(int mode) { return mode == 4; }

    std::uint8_t ShownIndicators = 255;  // the count last asked for, before limiting
    std::int32_t LastLedBits = 0;
    bool LampOn = false;
    bool ButtonDown = false;  // In1
    std::string PadText;
    std::string LastLabel;
    std::string ButtonTip = kButtonTip;

    // The pad's mouse, in pixels from the press point (Y upwards), for the slot's functions to read.
    float MouseX = 0, MouseY = 0;
    std::int16_t MouseButton = 0, MouseShift = 0, MouseFlag = 0;
    std::int32_t PressX = 0, PressY = 0;

    void Form_Load() override {
        UFLampFrame::Form_Load();
        ShownIndicators = static_cast<std::uint8_t>(mode());  // the record keeps a file's mode
    }
    void SetSnapshotDefaults() override { SetIndicators(1); }

    int mode() const { return std::clamp<int>(rec().IndicatorMode, 0, kModes); }

    void SetIndicators(std::uint8_t count) {
        if (count == ShownIndicators) return;
        ShownIndicators = count;
        rec().IndicatorMode = static_cast<std::int16_t>(std::min<int>(count, kModes));
    }

    void SetLedBits(std::int32_t pattern) {
        if (pattern == LastLedBits) return;
        if (showsPad(mode())) {
            PadText = std::to_string(pattern);
            return;
        }
        if (pattern < 0 || pattern > 3) return;
        const std::int32_t changed = LastLedBits ^ pattern;
        LastLedBits = pattern;
        if (changed & 1) LampOn = (pattern & 1) != 0;
        if (changed & 2) ButtonDown = (pattern & 2) != 0;
    }

    // The pad, positions in twips relative to it; buttons 1 left, 2 right, 4 middle; shift 1, Ctrl 2, Alt 4.
    void padPress(int button, int shift, double x, double y) {
        MouseButton = static_cast<std::int16_t>(button);
        MouseShift = static_cast<std::int16_t>(shift);
        MouseX = MouseY = 0;
        PressX = pixels(x);
        PressY = pixels(y);
        MouseFlag = 1;
    }
    void padMove(int button, int shift, double x, double y) {
        if (MouseFlag == 0) return;
        MouseButton = static_cast<std::int16_t>(button);
        MouseShift = static_cast<std::int16_t>(shift);
        MouseX = static_cast<float>(pixels(x) - PressX);
        MouseY = static_cast<float>(PressY - pixels(y));
    }
    void padRelease(int button, int shift, double x, double y) {
        MouseButton = static_cast<std::int16_t>(button);
        MouseShift = static_cast<std::int16_t>(shift);
        MouseX = static_cast<float>(pixels(x) - PressX);
        MouseY = static_cast<float>(PressY - pixels(y));
        MouseFlag = 0;
    }

    void publish(UFContext& context) { context.CurInputs[0] = ButtonDown ? 1 : 0; }
    void applyCount(const ResultRequests& r) { SetIndicators(r.LedRows); }
    void applyLeds(const ResultRequests& r) { SetLedBits(static_cast<std::int32_t>(r.Leds)); }
    void applyTips(const ResultRequests& r) { ButtonTip = r.Tips[1]; }
    void applyLabel(const ResultRequests& r) {
        if (r.Label == LastLabel) return;
        LastLabel = r.Label;
        PadText = r.Label;
    }

private:
    static std::int32_t pixels(double twips) { return basic::toLong(twips) / 15; }
};
using UFO = ModuleType<UFOInstance>;

}  // namespace veltmark::userfunc
