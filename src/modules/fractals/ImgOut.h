#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

// Per snapshot the four connections, then the "D" box (1 = ticked), the Image instance read and the
// attribute; the reserved bytes are carried so that a patch saves back as it was read.
struct ImgOutRecord : ModuleRecordHead {
    InputTable<4> In;
    std::array<std::uint8_t, kSnapshots> DotOn{};
    std::array<std::uint8_t, kSnapshots> ImageIndex{};
    std::array<std::uint8_t, kSnapshots> Attribute{};
    std::array<std::uint8_t, kSnapshots> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(DotOn);
        io.u8s(ImageIndex);
        io.u8s(Attribute);
        io.u8s(Reserved);
    }
};

// Image Out: one attribute of the colour under (X, Y) of an Image instance's picture (its colour code,
// grey, a channel of red, green, blue, cyan, magenta, yellow, black, or hue, saturation, lightness),
// scaled by Scale / 127 plus Offset, at most 127, written whenever X or Y moves. Its dot marks the Image's
// shown frame, never its picture.
class ImgOutInstance final : public InputFrame<ImgOutRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kX, kY, kScale, kOffset };
    static constexpr InputDecl kInputs[] = {
        {kX, "X", " X Input", "X Location", 0},
        {kY, "Y", " Y Input", "Y Location", 1},
        {kScale, "Scale", " Scale", "Scale 0-127", 2, Source::On},
        {kOffset, "Ofst", " Offset", "Offset added to result", 3},
    };
    static constexpr int kAttributes = 12;
    static constexpr const char* kAttributeNames[kAttributes] = {
        "RGB", "Gray", "Red", "Green", "Blue", "Cyan", "Mag", "Yel", "Black", "Hue", "Sat", "Value"};

    // Attribute `which` of a 24-bit colour, 0..127; 0 for an attribute outside the list.
    static int attributeOf(int which, std::int32_t colour);

    // Bytes as recalled, so that storing them back changes nothing.
    std::uint8_t Dot = 0;        // 1 = ticked
    std::uint8_t Image = 0;      // the Image instance index
    std::uint8_t Attribute = 0;  // the index in kAttributeNames
    std::int32_t LastColour = 0;
    int LastX = 0, LastY = 0;

    bool dotOn() const { return Dot != 0; }
    // The Image list: one entry per Image slot, free ones included; "1" alone without any Image.
    int imageCount() const;

    // What the panel's controls do; the output follows at the next move of X or Y.
    void chooseImage(int position) {
        if (position >= 0 && position < imageCount()) Image = static_cast<std::uint8_t>(position);
    }
    void chooseAttribute(int item) {
        if (item >= 0 && item < kAttributes) Attribute = static_cast<std::uint8_t>(item);
    }
    void setDot(bool on) { showDot(on ? 1 : 0); }

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

private:
    void showDot(std::uint8_t dot);
};

using ImgOut = ModuleType<ImgOutInstance>;

}  // namespace veltmark
