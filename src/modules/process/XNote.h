#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "modules/InputFrame.h"
#include "modules/process/ProcessMath.h"

namespace veltmark {

struct XNoteRecord : InputsRecord<1> {
    // Nothing reads these bytes; a file's are carried as they are.
    std::array<std::uint8_t, kSnapshots> Spare{};

    template <class IO>
    void visit(IO& io) {
        InputsRecord<1>::visit(io);
        io.u8s(Spare);
    }
};

// Turns 0..29 into a note length, shortest first, and puts its duration code on the bus; 30 and up give
// the eighth.
class XNoteInstance final : public InputFrame<XNoteRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input", "Value of 0-29 gives note, triplet, dotted ...etc", 0}};

    // The name of the length last written; two inputs of one code keep the first one's name.
    std::string_view LengthName;

    void UpdateModule() override {
        const DurationMenuEntry& length = process::noteLength(input(kValue));
        const auto code = static_cast<std::uint8_t>(length.code);
        if (code == Out) return;
        LengthName = length.name;
        sendOnChange(code);
    }
};

using XNote = ModuleType<XNoteInstance>;

}  // namespace veltmark
