#pragma once
#include <array>
#include <cstdint>

#include "modules/values/ValueFrame.h"

namespace veltmark {

// What the mouse pads share with the Mouse Outs: per pad 0..127 and puck 0..3 the puck's place across (0 at
// the left edge, 1 at the right) and up (1 at the top, 0 at the bottom) and the mouse buttons held while it
// is dragged (1 left, 2 right, 4 middle). Entries keep their values when a pad goes or the patch is cleared.
struct MousePadTables {
    static constexpr int kPads = 128;
    static constexpr int kPucks = 4;
    static constexpr int at(int pad, int puck) { return pad + kPads * puck; }

    std::array<float, kPads * kPucks> MousePadX{};
    std::array<float, kPads * kPucks> MousePadY{};
    std::array<std::uint8_t, kPads * kPucks> MousePadPuck{};
};

// The record of a mouse pad: no name; the window's size after its place, then per snapshot the pad's size,
// the number of pucks shown and the pucks' places and size.
struct MousexyRecord : ModuleRecordHead {
    static constexpr int kPucks = MousePadTables::kPucks;
    std::int32_t WinWidth = 0;
    std::int32_t WinHeight = 0;  // 0 in a record never saved
    std::array<std::uint8_t, kSnapshots> PuckCycle{};  // shown pucks = ((PuckCycle + 1) & 3) + 1
    std::array<std::int16_t, kPucks * kSnapshots> PuckLeft{};  // puck p of snapshot s at s * 4 + p
    std::array<std::int16_t, kPucks * kSnapshots> PuckTop{};
    std::array<std::int16_t, kSnapshots> PadWidth{};
    std::array<std::int16_t, kSnapshots> PadHeight{};
    std::array<std::int16_t, kSnapshots> PuckWidth{};
    std::array<std::int16_t, kSnapshots> PuckHeight{};

    template <class IO>
    void visit(IO& io) {
        visitHeadFields(io);
        io.i32(WinWidth);
        io.i32(WinHeight);
        io.u8s(PuckCycle);
        io.i16s(PuckLeft);
        io.i16s(PuckTop);
        io.i16s(PadWidth);
        io.i16s(PadHeight);
        io.i16s(PuckWidth);
        io.i16s(PuckHeight);
    }
};

// A resizable pad on which up to four pucks are dragged; their places and the buttons held go into the
// shared tables at the pad's index. All geometry is in twips; the pad is its window (no frame).
class MousexyInstance final : public ValueFrame<MousexyRecord> {
public:
    using ValueFrame::ValueFrame;
    using FamilyState = MousePadTables;
    static constexpr Naming kNaming = Naming::MapOnly;
    static constexpr const char* kMapPrefix = "MousePad-";
    static constexpr int kPucks = MousePadTables::kPucks;
    static constexpr int kNewSize = 1680;
    static constexpr int kPuckSize = 150;
    static constexpr int kMargin = 120;  // the least room beside a puck
    static constexpr int kGridLines = 7;
    static constexpr int kGridFrom = 1400;  // a pad this size or smaller shows no grid in that direction

    float W = kNewSize, H = kNewSize;  // the pad's size
    float PuckW = kPuckSize, PuckH = kPuckSize;
    std::array<float, kPucks> PuckLeft{}, PuckTop{};
    int ExtraPucks = 0;  // the shown pucks - 1
    int ActivePuck = -1;
    bool LabelsShown = false;
    int Label1 = 0, Label2 = 0;  // the dragged puck's values 0..127
    // Set by the layout.
    float HalfW = 0, HalfH = 0, ScaleX = 0, ScaleY = 0, XMax = 0, YMax = 0;
    bool CommandShown = true;
    int GridStepX = 0, GridStepY = 0;  // between grid lines; 0: no grid in that direction

    void Form_Load() override;
    void SetSnapshotDefaults() override;
    void PatchChange() override;
    void PatchStore() override;

    bool puckShown(int p) const { return p <= ExtraPucks; }
    // Shows 2, 3, 4, 1, ... pucks.
    void cyclePucks() { ExtraPucks = (ExtraPucks + 1) & 3; }
    // The user resized the pad.
    void resize(float width, float height);
    // A press grabs the first puck under the mouse, shown or hidden; false when there is none, and the
    // press drags the window instead.
    bool press(float x, float y);
    // The mouse moved with `buttons` held (1 left, 2 right, 4 middle) while a puck is grabbed.
    void move(float x, float y, int buttons);
    void release();

private:
    void layout();
    void PatchStoreAt(int snapshot);
    MousePadTables& tables() { return engine_.state<MousePadTables>(); }
};

using Mousexy = ModuleType<MousexyInstance>;

}  // namespace veltmark
