#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "engine/Engine.h"
#include "engine/Inputs.h"
#include "engine/ModuleType.h"
#include "engine/RecordHead.h"
#include "modules/matrix/MatrixCells.h"

namespace veltmark {

// The record of an output tap, one layout for every size: per snapshot the column and row connections and
// the parent matrix's instance index, then 128 bytes the taps never use but keep for the file.
struct MOutRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> Parent{};
    std::array<std::uint8_t, 128> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Parent);
        io.u8s(Reserved);
    }
};

// A further read head on a matrix of the same size: the cell at its own column and row inputs of the parent
// matrix chosen in its list goes on the bus, written only when it changes. It reads the shared cell table
// whether the parent slot is in use or not. Matrices update before taps in every pass, so a tap reads the
// cells its parent left in the same tick.
template <MatrixSize S>
class MOutInstance final : public Instance<MOutRecord> {
public:
    static constexpr int kColumns = shapeOf(S).columns;
    static constexpr int kRows = shapeOf(S).rows;
    static constexpr TypeId kParentType = shapeOf(S).type;

    MOutInstance(Engine& engine, const TypeInfo& info, std::vector<MOutRecord>& recs, std::int16_t index)
        : Instance<MOutRecord>(engine, info, recs, index), cells_(engine.state<MatrixCells>()) {}

    enum Input { kColumn, kRow };
    static constexpr InputDecl kInputs[] = {
        {kColumn, "", " Stage Column", "Stage Column Select", 0},
        {kRow, "", " Stage Row", "Stage Row Select", 1},
    };

    std::array<InputLink, 2> In;
    std::uint8_t ParentID = 0;   // the parent matrix's instance index: entry ParentID + 1 of the list
    std::uint8_t LastOut = 0;    // the value last written; a new tap's bus value is 0 as well
    std::int16_t ParentCount = 1;  // entries "1" .. ParentCount of the parent list

    std::span<InputLink> inputLinks() override { return In; }

    void UpdateModule() override {
        const int column = read(In[kColumn]) % kColumns;
        const int row = read(In[kRow]) % kRows;
        const std::uint8_t v = cells_.cell(S, ParentID, column, row);
        if (v == LastOut) return;
        LastOut = v;
        writeOutput(v);
    }

    void PatchChange() override {
        const int s = snapshot();
        for (int k = 0; k < 2; ++k) recallInput(In[k], rec().In.pos(k, s));
        setParent(rec().Parent[s]);
    }

    void PatchStore() override {
        const int s = snapshot();
        for (int k = 0; k < 2; ++k) storeInput(In[k], rec().In.name(k, s), rec().In.pos(k, s));
        rec().Parent[s] = ParentID;
    }

    // Remaps the inputs and lists the parent candidates: every slot of the parent type, free ones too, or
    // the single entry "1" before the type has had an instance.
    void ResetInputs() override {
        ModuleInstance::ResetInputs();
        const ModuleTypeProcs* parent = engine_.type(kParentType);
        ParentCount = static_cast<std::int16_t>(
            parent && parent->HasInstances() ? std::clamp(parent->slotCount(), 1, MatrixCells::kInstances) : 1);
        setParent(ParentID);
    }

    // The parent list's choice; an index from a file or past the list is kept inside it and the cell table.
    void setParent(int index) { ParentID = static_cast<std::uint8_t>(std::clamp(index, 0, ParentCount - 1)); }

private:
    MatrixCells& cells_;
};

template <MatrixSize S>
using MOut = ModuleType<MOutInstance<S>>;

}  // namespace veltmark
