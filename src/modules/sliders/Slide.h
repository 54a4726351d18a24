#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "engine/Utilities.h"
#include "modules/TypeList.h"
#include "modules/runs/StageSequencer.h"
#include "modules/sliders/SlideGeometry.h"
#include "modules/sliders/SlideRecord.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

// A slider sequencer of N stages: the stage input's value modulo N picks the stage, and each change of
// stage puts that stage's value, capped at the scale limit, on the bus. The user draws the values on the
// panel, steps the current one, normalizes them to the limit and takes that back once. Every edit plays at
// once and marks the patch changed.
template <int N>
class SlideInstance final : public Instance<SlideRecord<N>> {
public:
    using Instance<SlideRecord<N>>::Instance;
    using FamilyState = veltmark::UpdateSeq;  // the fill editor's hand-over

    enum Input { kStage };
    static constexpr InputDecl kInputs[] = {{kStage, "", " Stage", "Stage Select", 0}};

    std::array<InputLink, 1> In;
    // As the record holds them: a value above the limit stays and plays as the limit.
    std::array<std::uint8_t, N> StageValues{};
    std::array<std::uint8_t, N> UndoValues{};  // the values before the last Normalize
    bool UndoReady = false;                    // Undo would bring UndoValues back
    std::int16_t ScaleLimit = slide_geometry::kDefaultLimit;  // 1..127
    std::int16_t CurStage = 0;
    // A stroke of the mouse: the module is held off while the user draws, then goes on from its stage.
    bool Drawing = false;
    std::int16_t SavedOn = 0;
    std::int16_t SavedStage = 0;
    std::int16_t MouseStage = 0;  // the stage the stroke last wrote

    void Form_Load() override {
        const SlideRecord<N>& r = this->rec();
        const int s = this->snapshot();
        ScaleLimit = r.ScaleLimit[s] == 0 ? slide_geometry::kDefaultLimit : limited(r.ScaleLimit[s]);
        for (int k = 0; k < N; ++k) StageValues[k] = r.Values[k + N * s];
    }
    void SetSnapshotDefaults() override { this->rec().ScaleLimit.fill(slide_geometry::kDefaultLimit); }

    // A stroke holds a running module without touching its record, so a save during the stroke still
    // stores it on.
    void UpdateModule() override {
        if (this->rec().On == 0 || Drawing) return;
        const std::int16_t stage = stageOf<N>(this->read(In[kStage]));
        if (stage == CurStage) return;
        CurStage = stage;
        SendOut();
    }
    void SendOut() override { this->writeOutput(playing()); }
    // The value the current stage plays.
    std::uint8_t playing() const { return static_cast<std::uint8_t>(std::min<int>(StageValues[CurStage], ScaleLimit)); }

    void PatchChange() override {
        SlideRecord<N>& r = this->rec();
        const int s = this->snapshot();
        this->recallInput(In[kStage], r.In.pos(kStage, s));
        ScaleLimit = limited(r.ScaleLimit[s]);
        for (int k = 0; k < N; ++k) StageValues[k] = r.value(k, s);
        UndoReady = false;  // the undo copy belonged to other values
        SendOut();
    }
    void PatchStore() override {
        SlideRecord<N>& r = this->rec();
        const int s = this->snapshot();
        this->storeInput(In[kStage], r.In.name(kStage, s), r.In.pos(kStage, s));
        r.ScaleLimit[s] = static_cast<std::uint8_t>(ScaleLimit);
        for (int k = 0; k < N; ++k) r.value(k, s) = StageValues[k];
    }

    // The fill editor edits the values on the range of the scale limit, and may change the limit too.
    void openFill() override {
        handToFill(this->engine_, this->info().id, this->mID, StageValues);
        this->engine_.template state<veltmark::UpdateSeq>().FillScale = ScaleLimit;
    }
    void UpdateSeq() override {
        const std::int16_t limit = limited(this->engine_.template state<veltmark::UpdateSeq>().FillScale);
        takeFillValues(this->engine_, StageValues);
        if (limit != ScaleLimit) changed();
        ScaleLimit = limit;
        UndoReady = false;
        SendOut();
    }
    std::span<InputLink> inputLinks() override { return In; }

    // ---- editing from the panel ----

    // A press in the drawing area on `stage` at `value` starts a stroke; false, changing nothing, while one
    // is already going on (a second button), so the saved state is never overwritten.
    bool beginStroke(int stage, int value) {
        if (Drawing) return false;
        SavedOn = this->rec().On;
        Drawing = true;
        MouseStage = static_cast<std::int16_t>(std::clamp(stage, 0, N - 1));
        set(MouseStage, value);
        UndoReady = false;
        SavedStage = CurStage;
        CurStage = MouseStage;
        SendOut();
        return true;
    }
    // A move during the stroke. With the left button alone the pressed stage follows the pointer's height;
    // otherwise the stroke paints the stage under the pointer, held to the first and last stage.
    void strokeTo(bool leftAlone, int stage, int value) {
        if (!Drawing) return;
        if (!leftAlone) {
            MouseStage = static_cast<std::int16_t>(std::clamp(stage, 0, N - 1));
            CurStage = MouseStage;
        }
        set(MouseStage, value);
        SendOut();
    }
    // The stroke ends, by a release or by the panel losing the mouse. A module that was running runs on
    // from the stage it had; one that was off stays off on the last drawn stage.
    void endStroke() {
        if (!Drawing) return;
        Drawing = false;
        if (SavedOn == 0) return;
        SavedOn = 0;
        CurStage = SavedStage;
        SendOut();
    }

    // The knob: the limit is held to 1..127, whatever the knob shows. The values stay as they are.
    void setLimit(int limit) {
        const std::int16_t l = limited(limit);
        if (l == ScaleLimit) return;
        ScaleLimit = l;
        changed();
        SendOut();
    }
    // The up-down: a new value for the current stage, within the limit.
    void setCurrentStageValue(int value) {
        set(CurStage, value);
        UndoReady = false;
        SendOut();
    }
    // Scales every value so that the largest reaches the limit, keeping the values before for Undo. With
    // every value 0 nothing changes and Undo keeps its state.
    void Normalize() {
        UndoValues = StageValues;
        const int largest = *std::max_element(StageValues.begin(), StageValues.end());
        if (largest == 0) return;
        const float factor = static_cast<float>(ScaleLimit) / static_cast<float>(largest);
        for (int k = 0; k < N; ++k) {
            const double scaled = std::nearbyint(static_cast<double>(static_cast<float>(UndoValues[k])) * factor);
            put(k, static_cast<std::uint8_t>(scaled));
        }
        UndoReady = true;
        SendOut();
    }
    // Brings back the values from before the last Normalize, once.
    void Undo() {
        if (!UndoReady) return;
        for (int k = 0; k < N; ++k) put(k, UndoValues[k]);
        UndoReady = false;
        SendOut();
    }

private:
    // A stored or handed limit as the instance plays it: 0 from an old file plays as 1.
    static std::int16_t limited(int limit) { return static_cast<std::int16_t>(std::clamp(limit, 1, 127)); }
    void set(int stage, int value) { put(stage, static_cast<std::uint8_t>(std::clamp(value, 0, static_cast<int>(ScaleLimit)))); }
    void put(int stage, std::uint8_t value) {
        if (StageValues[stage] == value) return;
        StageValues[stage] = value;
        changed();
    }
    void changed() { this->engine_.utilities.SetModified(true); }
};

template <int N>
using Slide = ModuleType<SlideInstance<N>>;

// The slider sequencers in the order of the Sliders menu, each with the pitch of its bars in pixels.
struct SlideMember {
    TypeId id;
    int size;
    int pitch;
};
inline constexpr SlideMember kSlideMembers[] = {
    {TypeId::Slide4, 4, 10},   {TypeId::Slide8, 8, 10},   {TypeId::Slide12, 12, 10},
    {TypeId::Slide16, 16, 10}, {TypeId::Slide24, 24, 10}, {TypeId::Slide32, 32, 10},
    {TypeId::Slide48, 48, 8},  {TypeId::Slide64, 64, 7},  {TypeId::Slide128, 128, 5},
};

template <int N>
constexpr int slidePitch() {
    for (const SlideMember& m : kSlideMembers)
        if (m.size == N) return m.pitch;
    return 0;
}

}  // namespace veltmark
