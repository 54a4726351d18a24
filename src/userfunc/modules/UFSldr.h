#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/ModuleType.h"
#include "engine/Utilities.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark::userfunc {

inline constexpr int kUFSliders = 64;
inline constexpr int kUFSlidersMin = 6;

// One UF Sliders instance: up to 64 sliders whose values 0..1 user functions read as value * scale +
// offset. The record holds no snapshots and no connections; the instance is no value source.
struct UFSliderRecord : ModuleRecordHead {
    std::string Note;  // a text files carry after the name, kept as read
    std::int16_t SliderCount = 0;
    std::array<std::string, kUFSliders> SliderDoc;
    std::array<std::uint8_t, kUFSliders> SliderColour{};
    std::array<float, kUFSliders> SliderValue{};
    std::array<float, kUFSliders> SliderScale{};
    std::array<float, kUFSliders> SliderOffset{};
    std::array<std::uint8_t, kUFSliders> SliderSense{};

    template <class IO>
    void visit(IO& io) {
        io.i16(InUse);
        io.i16(On);
        io.reserved(10);
        io.i16(Page);
        io.i32(Top);
        io.i32(Left);
        io.str(Name);
        io.str(Note);
        io.i16(SliderCount);
        io.strings(SliderDoc);
        io.u8s(SliderColour);
        io.f32s(SliderValue);
        io.f32s(SliderScale);
        io.f32s(SliderOffset);
        io.u8s(SliderSense);
        io.reserved(8704);
    }
};

// The settings the settings dialog edits, all 64 sliders' and the count; handed in and, after OK, back.
struct UFSliderSettings {
    std::int16_t count = 16;
    std::array<std::string, kUFSliders> texts;
    std::array<std::uint8_t, kUFSliders> colours{};
    std::array<std::uint8_t, kUFSliders> senses{};
    std::array<float, kUFSliders> ranges{};
    std::array<float, kUFSliders> offsets{};
};

class UFSldrInstance final : public Instance<UFSliderRecord> {
public:
    using Instance::Instance;

    void SetSnapshotDefaults() override {
        UFSliderRecord& r = rec();
        r.SliderCount = 16;
        r.SliderScale.fill(127.0f);
        r.SliderSense.fill(25);
        r.SliderColour.fill(1);
    }
    void UpdateModule() override {}
    // The values belong to the instance, not to a snapshot.
    void PatchChange() override {}
    void PatchStore() override {}

    // The sliders shown: a count from a file outside 6..64 shows the nearest, and stays stored as read.
    int count() const { return limitedCount(rec().SliderCount); }
    float reading(int i) const { return rec().SliderValue[i] * rec().SliderScale[i] + rec().SliderOffset[i]; }

    // A drag on slider i starts at pixel row y on a screen `screenTwips` high: the slider's sensitivity
    // sets how far the mouse travels for the whole range.
    void beginDrag(int i, int y, int screenTwips) {
        Dragged = std::clamp(i, 0, kUFSliders - 1);
        dragY_ = y;
        dragStart_ = rec().SliderValue[Dragged];
        dragFactor_ = 2.0f * rec().SliderSense[Dragged] / static_cast<float>(std::max(screenTwips, 1));
    }
    void dragTo(int y) {
        if (Dragged < 0) return;
        rec().SliderValue[Dragged] = std::clamp(static_cast<float>(dragY_ - y) * dragFactor_ + dragStart_, 0.0f, 1.0f);
    }
    void endDrag() { Dragged = -1; }

    // The fill editor edits value * 127, rounded; a value outside 0..1 hands over the low eight bits.
    void openFill() override {
        std::array<std::uint8_t, kUFSliders> bytes{};
        for (int i = 0; i < count(); ++i)
            bytes[i] = static_cast<std::uint8_t>(static_cast<long>(std::nearbyint(rec().SliderValue[i] * 127.0f)) & 0xFF);
        engine_.state<veltmark::UpdateSeq>().openFill(info().id, mID, std::span(bytes).first(count()));
    }
    void UpdateSeq() override {
        const auto& seq = engine_.state<veltmark::UpdateSeq>();
        for (int i = 0; i < count(); ++i) rec().SliderValue[i] = seq.FillBuffer[i] / 127.0f;
        engine_.utilities.SetModified(true);
    }

    UFSliderSettings settings() const {
        const UFSliderRecord& r = rec();
        return {r.SliderCount, r.SliderDoc, r.SliderColour, r.SliderSense, r.SliderScale, r.SliderOffset};
    }
    // What the dialog gave after OK.
    void applySettings(const UFSliderSettings& s) {
        UFSliderRecord& r = rec();
        r.SliderDoc = s.texts;
        r.SliderColour = s.colours;
        r.SliderSense = s.senses;
        r.SliderScale = s.ranges;
        r.SliderOffset = s.offsets;
        r.SliderCount = limitedCount(s.count);
        engine_.utilities.SetModified(true);
    }

    int Dragged = -1;  // the slider a drag moves; -1 while none

private:
    static std::int16_t limitedCount(int n) { return static_cast<std::int16_t>(std::clamp(n, kUFSlidersMin, kUFSliders)); }

    int dragY_ = 0;
    float dragStart_ = 0;
    float dragFactor_ = 0;
};
using UFSldr = ModuleType<UFSldrInstance>;

}  // namespace veltmark::userfunc
