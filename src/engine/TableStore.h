#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace veltmark {

inline constexpr int kTables = 128;
inline constexpr int kTableSteps = 128;
inline constexpr int kTableNameLength = 20;

// 128 tables of 128 values, each with a name of 20 characters: the table store, the tuning table, and the
// layout of their files (values table by table, then the names).
struct TableSet {
    std::array<std::uint8_t, kTables * kTableSteps> Values{};  // table t, step s at t * 128 + s
    std::array<std::string, kTables> Names;                   // blank-padded; 20 NULs until a file is read

    TableSet() { Names.fill(std::string(kTableNameLength, '\0')); }

    std::uint8_t& value(int table, int step) { return Values[table * kTableSteps + step]; }
    std::uint8_t value(int table, int step) const { return Values[table * kTableSteps + step]; }

    template <class IO>
    void visit(IO& io) {
        io.u8s(Values);
        io.fixedStrings(Names, kTableNameLength);
    }
};

// The tables that module types and user functions read and write by number, the tuning table, where they
// came from, and the notice by which table panels learn that the tables were replaced. Owned by the engine.
struct TableStore {
    TableSet Tables;
    TableSet Tuning;

    // The data in place came from the side file of a patch (".tbl", ".pbt", ".bst", ".ufn"), so opening a
    // patch without that side file brings the default back.
    bool TablesFromPatch = false;
    bool TuningFromPatch = false;
    bool BioFromPatch = false;
    bool FunctionsFromPatch = false;
};

}  // namespace veltmark
