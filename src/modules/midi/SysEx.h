#pragma once
#include <array>
#include <cstdint>

#include "modules/midi/SysExFrame.h"

namespace veltmark {

// The record of SysEx Out: the three connections per snapshot. The head's module-number field is the port.
struct SysExRecord : ModuleRecordHead {
    InputTable<3> In;

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
    }
};

// SysEx Out: on each rise of Strobe sends 0xF0, bytes 0..Length of the table that the SysEx Table input
// names, and 0xF7, at once, taking the bytes as they are. Its fill editor edits that table.
class SysExInstance final : public SysExPortInstance<SysExRecord> {
public:
    enum Input { kStrobe, kTable, kLength };
    static constexpr InputDecl kInputs[] = {
        {kStrobe, "Strb", " Strobe", "Strobe: 0 to NZ sends SysEx data", 0},
        {kTable, "Table", " SysEx Table", "Select Table Number", 1},
        {kLength, "Len", " Length", "Length of SysEX data to send", 2},
    };
    static constexpr int kMaxMessage = kTableSteps + 2;

    using SysExPortInstance::SysExPortInstance;

    std::uint8_t Table = 0;       // the SysEx Table input at the last update: the table sent and shown
    std::int16_t DataBytes = 0;   // data bytes of the last message sent; 0 before the first
    std::uint8_t FillTable = 0;   // the table the fill editor was opened on, which its edits replace

    void UpdateModule() override;
    // Hands the current table to the fill editor, and takes the editor's values back into that table,
    // also when the SysEx Table input has moved since: the editor shows that table, and its Cancel hands
    // back the values it was opened with.
    void openFill() override;
    void UpdateSeq() override;

private:
    std::array<std::uint8_t, kMaxMessage> message_{};
};

using SysEx = ModuleType<SysExInstance>;

}  // namespace veltmark
