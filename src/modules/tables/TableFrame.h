#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/BasicMath.h"
#include "files/TableEditor.h"
#include "modules/InputFrame.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

// What Table, TWrite and TFit share: the table their table input chooses, the name and number their panel
// shows for it, and the fill editor on that table. Table and step numbers are taken & 127, so a byte above
// 127 (only a table file puts one on the bus) never reaches outside the store.
template <class R>
class TableFrame : public InputFrame<R> {
public:
    using FamilyState = veltmark::UpdateSeq;  // the fill editor's hand-over

    TableFrame(Engine& engine, const TypeInfo& info, std::vector<R>& recs, std::int16_t index)
        : InputFrame<R>(engine, info, recs, index), edit_(engine.state<TableEditState>()) {
        // Room for any name the store holds (20 characters of up to three bytes each), so that taking
        // one during a tick never allocates.
        TableName.reserve(3 * kTableNameLength);
    }

    // The table input at the last update of the enabled instance: the table read, and the one the table
    // editor and the fill editor open on.
    std::uint8_t TableNumber = 0;
    // The table whose number and name the panel shows, and that name as the store held it then.
    std::uint8_t LastTable = 0;
    std::string TableName;
    // The table the fill editor was opened on: its edits and its Cancel go there, wherever the table
    // input has moved meanwhile.
    std::uint8_t FillTable = 0;

    void Form_Load() override { showTable(0); }

    void openFill() override {
        FillTable = TableNumber;
        this->engine_.template state<veltmark::UpdateSeq>().openFill(this->info().id, this->mID, table(FillTable));
    }

    // A table holds bytes: they go back as they are, so that a table with higher bytes survives a Cancel.
    void UpdateSeq() override {
        const FillValues& values = this->engine_.template state<veltmark::UpdateSeq>().FillBuffer;
        static_assert(kFillValues == kTableSteps, "the fill editor holds one whole table");
        std::ranges::copy(values, table(FillTable).begin());
    }

    // The table editor opened from the panel has closed: its table's name and number are shown again.
    void tableEditorClosed() { showTable(TableNumber); }

protected:
    void takeTable(std::uint8_t input) { TableNumber = input & 127; }
    std::span<std::uint8_t, kTableSteps> table(int t) {
        return std::span<std::uint8_t, kTableSteps>(&this->engine_.tables.Tables.value(t, 0), kTableSteps);
    }
    // A step of the current table as the bus takes it: a byte above 127 (a SysEx table may hold one)
    // reaches the bus as 127; the store keeps it.
    std::uint8_t stored(int step) {
        return static_cast<std::uint8_t>(basic::clampTo7Bits(table(TableNumber)[step & 127]));
    }

    // Last in an update: the table editor's one-tick notice renews the name of the shown table, and a
    // change of table shows the new one.
    void followTable() {
        const Utilities& u = this->engine_.utilities;
        if (u.TablesChanged && (u.AllTablesChanged || edit_.TableEditPage == TableNumber)) copyName(TableNumber);
        if (TableNumber != LastTable) showTable(TableNumber);
    }

private:
    void showTable(std::uint8_t t) {
        LastTable = t;
        copyName(t);
    }
    void copyName(int t) { TableName.assign(this->engine_.tables.Tables.Names[t]); }

    const TableEditState& edit_;  // which table a notice for one table is for
};

}  // namespace veltmark
