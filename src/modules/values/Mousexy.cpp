/*
 * Runs a pad on which up to four pucks are dragged, writing each puck's place and held buttons
 * into the shared tables at the pad's index wrapped to 0..127. layout() derives the half sizes,
 * scales, drag limits and grid steps from the pad and puck sizes, and must run after every size
 * change. move() acts only on the puck that press() grabbed, or that PatchChange sets in turn, and
 * release() clears that puck's buttons. A recall loads sizes and places, lays them out, then
 * replays a move for each puck so that the tables match the places.
 */
#include "modules/values/Mousexy.h"

#include <algorithm>

#include "engine/BasicMath.h"

namespace veltmark {

void MousexyInstance::Form_Load() {
    if (rec().WinHeight != 0) {
        W = static_cast<float>(rec().WinWidth);
        H = static_cast<float>(rec().WinHeight);
    }
    ActivePuck = -1;
    LabelsShown = false;
    // Every puck starts one puck size in from the top-left corner; layout() pulls it back inside a
    // smaller pad.
    PuckLeft.fill(PuckW);
    PuckTop.fill(PuckH);
    ExtraPucks = 0;
    layout();
    // Every Mouse Out lists the pads by slot: this one joins their lists.
    if (ModuleTypeProcs* outs = engine_.type(TypeId::MouseOut)) outs->ResetInputsEach();
}

void MousexyInstance::SetSnapshotDefaults() {
    // Every snapshot starts as a copy of the state just loaded.
    for (int s = 0; s < kSnapshots; ++s) PatchStoreAt(s);
}

void MousexyInstance::resize(float width, float height) {
    W = width;
    H = height;
    layout();
}

void MousexyInstance::layout() {
    HalfW = PuckW / 2;
    HalfH = PuckH / 2;
    // With at least kMargin beside the puck, each place is pulled in so the puck stays inside the
    // pad; otherwise the pad grows to the puck plus the margin and every puck goes to 0. Example:
    // a puck of 150 in a pad 200 wide needs 270, so W becomes 270 and every left is 0.
    auto fit = [](float& size, float puck, std::array<float, kPucks>& places) {
        if (puck + kMargin <= size) {
            for (float& place : places) place = std::min(place, size - puck);
        } else {
            size = puck + kMargin;
            places.fill(0);
        }
    };
    fit(W, PuckW, PuckLeft);
    fit(H, PuckH, PuckTop);
    ScaleX = W - PuckW > 0 ? 1 / (W - PuckW) : 0;
    ScaleY = H - PuckH > 0 ? 1 / (H - PuckH) : 0;
    XMax = ScaleX > 0 ? W - HalfW : 0;
    YMax = ScaleY > 0 ? H - HalfH : 0;
    CommandShown = ScaleX != 0 && ScaleY != 0;
    // Example: a pad 1680 wide is above 1400, so the grid step across is 1680 / 8 = 210.
    GridStepX = W > kGridFrom ? basic::toLong(W / 8) : 0;
    GridStepY = H > kGridFrom ? basic::toLong(H / 8) : 0;
    // Form_Load restores this size; a WinHeight of 0 marks a record that was never saved.
    rec().WinWidth = basic::toLong(W);
    rec().WinHeight = basic::toLong(H);
}

bool MousexyInstance::press(float x, float y) {
    ActivePuck = -1;
    for (int p = 0; p < kPucks; ++p) {
        if (x >= PuckLeft[p] && x <= PuckLeft[p] + PuckW && y >= PuckTop[p] && y <= PuckTop[p] + PuckH) {
            ActivePuck = p;
            break;
        }
    }
    if (ActivePuck < 0) return false;
    LabelsShown = true;
    // The press moves the puck to the pointer and writes its values, with no button held.
    move(x, y, 0);
    return true;
}

void MousexyInstance::move(float x, float y, int buttons) {
    const int p = ActivePuck;
    if (p < 0) return;
    MousePadTables& t = tables();
    const int at = MousePadTables::at(mID & (MousePadTables::kPads - 1), p);
    // The fraction is taken from the pointer, not the clamped puck, so a pointer past the travel gives 1.
    if (x >= HalfW && x < W) {
        // The centre is held between HalfW and XMax so that the puck stays on the pad. Example: W
        // 1680 and PuckW 150 give HalfW 75 and XMax 1605; x 1650 puts the left edge at 1530, while
        // the fraction (1650 - 75) / 1530 is clamped to 1.
        const float c = static_cast<float>(basic::toLong(std::max<float>(basic::toLong(std::min(x, XMax)), HalfW)));
        PuckLeft[p] = c - HalfW;
        t.MousePadX[at] = ScaleX > 0 ? std::clamp((x - HalfW) / (W - PuckW), 0.0f, 1.0f) : 0.0f;
    }
    if (y >= HalfH && y < H) {
        const float c = static_cast<float>(basic::toLong(std::max<float>(basic::toLong(std::min(y, YMax)), HalfH)));
        PuckTop[p] = c - HalfH;
        // Up is flipped, so a puck at the top edge gives 1.
        t.MousePadY[at] = 1 - (ScaleY > 0 ? std::clamp((y - HalfH) / (H - PuckH), 0.0f, 1.0f) : 0.0f);
    }
    t.MousePadPuck[at] = static_cast<std::uint8_t>(buttons);
    Label1 = basic::toInteger(t.MousePadX[at] * 127.0);
    Label2 = basic::toInteger(t.MousePadY[at] * 127.0);
}

void MousexyInstance::release() {
    // Only the buttons are cleared; the puck's place stays in the tables.
    if (ActivePuck >= 0) tables().MousePadPuck[MousePadTables::at(mID & (MousePadTables::kPads - 1), ActivePuck)] = 0;
    ActivePuck = -1;
    LabelsShown = false;
}

void MousexyInstance::PatchChange() {
    const int s = snapshot();
    const MousexyRecord& r = rec();
    // The record keeps ExtraPucks - 1 in two bits, and this undoes it: ExtraPucks 0 is stored as
    // 3, and (3 + 1) & 3 gives 0 again.
    ExtraPucks = (r.PuckCycle[s] + 1) & 3;
    W = r.PadWidth[s];
    H = r.PadHeight[s];
    PuckW = r.PuckWidth[s];
    PuckH = r.PuckHeight[s];
    for (int p = 0; p < kPucks; ++p) {
        PuckLeft[p] = r.PuckLeft[s * kPucks + p];
        PuckTop[p] = r.PuckTop[s * kPucks + p];
    }
    layout();
    // The values follow the recalled places, with no button held.
    for (int p = 0; p < kPucks; ++p) {
        // move() works only on ActivePuck, so each puck is made active in turn and the grab is
        // cleared afterwards.
        ActivePuck = p;
        move(PuckLeft[p] + HalfW, PuckTop[p] + HalfH, 0);
    }
    ActivePuck = -1;
}

void MousexyInstance::PatchStore() { PatchStoreAt(snapshot()); }

void MousexyInstance::PatchStoreAt(int s) {
    MousexyRecord& r = rec();
    r.PuckCycle[s] = static_cast<std::uint8_t>((ExtraPucks - 1) & 3);
    for (int p = 0; p < kPucks; ++p) {
        r.PuckLeft[s * kPucks + p] = basic::toInteger(PuckLeft[p]);
        r.PuckTop[s * kPucks + p] = basic::toInteger(PuckTop[p]);
    }
    r.PadWidth[s] = basic::toInteger(W);
    r.PadHeight[s] = basic::toInteger(H);
    r.PuckWidth[s] = basic::toInteger(PuckW);
    r.PuckHeight[s] = basic::toInteger(PuckH);
}

}  // namespace veltmark
