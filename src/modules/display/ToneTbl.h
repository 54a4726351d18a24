#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "modules/InputFrame.h"

namespace veltmark {

struct ToneTblRecord : ModuleRecordHead {
    InputTable<1> In;
    std::array<std::uint8_t, kSnapshots> Offset{};  // per snapshot: 1 puts out the number of steps

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Offset);
    }
};

// Tone Table: the input selects a table of the tuning table; the output is its highest step index (byte
// 127 of the table), or its number of steps with "Num". The output and the name are put out again only
// when the selected table or the choice changes.
class ToneTblInstance final : public InputFrame<ToneTblRecord> {
public:
    using InputFrame::InputFrame;
    static constexpr InputDecl kInputs[] = {{0, "", " Input", "Select Tone Table 0-127", 0}};

    std::string TableName;  // of the table last put out, as the panel shows it

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

    bool counts() const { return num_; }
    // Ticks or unticks "Num"; the next update puts the output out again.
    void setCounts(bool num);

private:
    bool num_ = false;
    int lastTable_ = -1;  // -1: put out at the next update whatever the table
};
using ToneTbl = ModuleType<ToneTblInstance>;

}  // namespace veltmark
