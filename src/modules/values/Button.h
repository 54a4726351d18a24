#pragma once
#include <string>

#include "modules/values/ValueFrame.h"

namespace veltmark {

struct ButtonRecord : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> OnValue{};
    std::array<std::uint8_t, kSnapshots> OffValue{};
    std::array<std::uint8_t, kSnapshots> OnState{};  // 127 when the button was on as the snapshot was stored

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(OnValue);
        io.u8s(OffValue);
        io.u8s(OnState);
    }
};

// What the Button's label dialog edits. Colours are stored colours (red in the low byte).
struct ButtonLabel {
    std::string Tip;
    std::uint8_t OnValue = 127;
    std::uint8_t OffValue = 0;
    std::int32_t OnForeColor = 0x000000;   // black
    std::int32_t OnBackColor = 0x0000FF;   // red
    std::int32_t OffForeColor = 0xFFFFFF;  // white
    std::int32_t OffBackColor = 0x000080;  // dark red

    friend bool operator==(const ButtonLabel&, const ButtonLabel&) = default;
};

// A latching button: each left click toggles it, and it sends its on value while on, its off value while
// off. Values and state are kept per snapshot; colours and tooltip once, in the record's Name.
class ButtonInstance final : public ValueFrame<ButtonRecord> {
public:
    using ValueFrame::ValueFrame;
    static constexpr Naming kNaming = Naming::Rebuilt;
    static constexpr const char* kDefaultTip = "Right click to change Label & Values, or to delete";

    ButtonLabel Label{kDefaultTip};
    bool BtnState = false;

    void Form_Load() override { ReadLabelSettings(); }
    void SetSnapshotDefaults() override { rec().OnValue.fill(127); }
    void PatchChange() override;
    void PatchStore() override;

    void click();
    // What the dialog hands back (unchanged after Cancel) takes effect at once and is written into the Name.
    void applyLabel(const ButtonLabel& label);
    // The value the button sends and shows in its state.
    std::uint8_t shown() const { return BtnState ? Label.OnValue : Label.OffValue; }

private:
    void ReadLabelSettings();
    void WriteLabelSettings();
};

using Button = ModuleType<ButtonInstance>;

}  // namespace veltmark
