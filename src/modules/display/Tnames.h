#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/TableStore.h"
#include "modules/InputFrame.h"

namespace veltmark {

struct TnamesRecord : ModuleRecordHead {
    std::array<std::string, kTables> TableName;  // the instance's names, the same in every snapshot
    InputTable<1> In;
    std::array<std::uint8_t, 128> Reserved{};  // carried through as read

    TnamesRecord() { TableName.fill(std::string(kTableNameLength, '\0')); }

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.fixedStrings(TableName, kTableNameLength);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Reserved);
    }
};

// TNames: each instance keeps 128 names; the input selects the one shown. The names are edited as the
// page names of the table editor; the editor's values mean nothing here and are dropped.
class TnamesInstance final : public InputFrame<TnamesRecord> {
public:
    using InputFrame::InputFrame;
    static constexpr InputDecl kInputs[] = {{0, "", " Input", "Table Name Slot #", 0}};

    int Slot = 0;       // the slot selected at the last update
    int LastSlot = -1;  // the slot shown; -1 shows the selected one at the next update
    std::string Shown;  // its name as shown

    void UpdateModule() override;

    // The names as editor pages, every value 0.
    TableSet namePages() const;
    // Takes the names back from the editor; a name that changed marks the patch modified.
    void takeNames(const TableSet& pages);
};
using Tnames = ModuleType<TnamesInstance>;

// A stored name as shown: without the NULs and trailing blanks that pad it.
std::string tidyName(std::string_view name);

}  // namespace veltmark
