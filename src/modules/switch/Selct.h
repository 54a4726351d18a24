#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "modules/switch/SelectTables.h"

namespace veltmark {

struct SelectRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> Gate{};  // 1 gates the channels the select value leaves out

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Gate);
    }
};

// Hands its value to the channels its select value names (Sel Out reads them), or to its own output at
// select value 0.
class SelectInstance final : public InputFrame<SelectRecord> {
public:
    // The selection tables belong to the Select type, which zeroes them with the patch.
    using FamilyState = SelectTables;

    SelectInstance(Engine& engine, const TypeInfo& info, std::vector<SelectRecord>& recs, std::int16_t index);
    ~SelectInstance() override;

    enum Input { kValue, kSelect };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input", "Input to be sent to output(s) if selected", 0},
        {kSelect, "Selct", " Select",
         "Selection switch: 0 for input>output; 1-16 for SelOut channels; 1-127 for Multi SelectOut", 1},
    };

    // The gate box as the current snapshot set it; gated only at 1, any other stored byte is kept as is.
    std::uint8_t Gate = 0;

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

    bool gated() const { return Gate == 1; }
    void setGated(bool on) { Gate = on ? 1 : 0; }

private:
    SelectTables& tables_;
};

using Selct = ModuleType<SelectInstance>;

// The selection tables that the Select family keeps in the engine.
SelectTables* selectTables(Engine& engine);

}  // namespace veltmark
