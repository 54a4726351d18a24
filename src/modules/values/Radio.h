#pragma once
#include <array>
#include <cstdint>

#include "modules/values/ValueFrame.h"

namespace veltmark {

// The record of Radio: the variant head, whose own field holds the knob picture set, then nine bytes per
// snapshot: the eight button values and the selection byte (bits 0-2 the button, bit 7 set when unlocked).
struct RadioRecord : ModuleRecordHead {
    static constexpr int kButtons = 8;
    static constexpr int kBytesPerSnapshot = kButtons + 1;
    std::array<std::uint8_t, kBytesPerSnapshot * kSnapshots> RadioValues{};

    std::uint8_t& value(int snapshot, int button) { return RadioValues[snapshot * kBytesPerSnapshot + button]; }
    std::uint8_t& selection(int snapshot) { return RadioValues[snapshot * kBytesPerSnapshot + kButtons]; }

    template <class IO>
    void visit(IO& io) {
        visitVariantHead(io);
        io.u8s(RadioValues);
    }
};

// Eight buttons, each with a value a knob sets; the selected button's value is the output. The lock keeps
// the values from the knobs and from snapshot recalls; the up-down and the fill editor still set them.
class RadioInstance final : public ValueFrame<RadioRecord> {
public:
    using ValueFrame::ValueFrame;
    static constexpr int kButtons = RadioRecord::kButtons;
    static constexpr std::uint8_t kUnlockedBit = 0x80;

    std::array<std::uint8_t, kButtons> Values{};
    int Sel = 0;
    bool Locked = false;
    // What the stage and output boxes show: refreshed by a press, a release, a click and a recall, not
    // while a knob is dragged.
    int ShownStage = 0;
    int ShownOut = 0;

    void Form_Load() override;
    void PatchChange() override;
    void PatchStore() override;
    void openFill() override;
    void UpdateSeq() override;

    // The knob picture set 0..2; a stored style outside that range shows the last set and stays stored.
    int knobStyle() const;
    void nextKnobStyle();

    // A left press on knob `knob` (buttons 1 left, 2 right, 4 middle; modifiers 1 Shift, 2 Ctrl, 4 Alt)
    // with `dial` the value at the mouse angle: the first press on another knob only selects it.
    void pressKnob(int knob, int buttons, int modifiers, int dial);
    // A drag after the press on the knob pressed; only the left button alone turns it.
    void dragKnob(int knob, int buttons, int modifiers, int dial);
    void releaseKnob();
    // Option button k clicked: selects it and sends its value.
    void clickButton(int k);
    // The up-down: sets the selected value also while locked.
    void setSelectedValue(int value);
    void setLocked(bool locked) { Locked = locked; }

private:
    // The one way the selection and the values change: a value is taken unless locked (or forced).
    void SetButton(int index, int value, bool force = false);
    void ShowSelection();
};

using Radio = ModuleType<RadioInstance>;

}  // namespace veltmark
