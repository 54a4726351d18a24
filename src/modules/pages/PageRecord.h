#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Inputs.h"
#include "engine/RecordHead.h"
#include "engine/TableStore.h"

namespace veltmark {

// A page sequencer's 128 pages, numbered as the page input picks them; the table editor takes them as
// it takes the numbered tables, one page a table.
inline constexpr int kPages = kTables;

// The record of a page sequencer of N stages. Its pages and their names belong to the instance, not to a
// snapshot: only the two connections are kept per snapshot.
template <int N>
struct PageRecord : ModuleRecordHead {
    // Stage fastest, so the N values of one page lie together, as module files keep them.
    std::array<std::uint8_t, N * kPages> Values{};
    // 20 characters each: zero bytes until the page is named, blank-padded once it is.
    std::array<std::string, kPages> PageName = unnamed();
    InputTable<2> In;  // per snapshot, the stage input's source and the page input's
    // Read and written as they are, so a file from a writer that uses them keeps them.
    std::array<std::uint8_t, 128> Reserved{};

    std::uint8_t& value(int stage, int page) { return Values[stage + N * page]; }
    std::uint8_t value(int stage, int page) const { return Values[stage + N * page]; }

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(Values);
        io.fixedStrings(PageName, kTableNameLength);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Reserved);
    }

private:
    static std::array<std::string, kPages> unnamed() {
        std::array<std::string, kPages> names;
        names.fill(std::string(kTableNameLength, '\0'));
        return names;
    }
};

}  // namespace veltmark
