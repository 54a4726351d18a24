#pragma once
#include <cstdint>

#include "engine/RecordHead.h"

namespace veltmark {

// The head of the File module's record: its end address lies between Left and the name, so the head is
// 22 bytes before the name where every other record's is 18. The module also owns a second bus block, in
// which its status byte sits at its output address + kStatusOffset.
struct FileRecordHead : ModuleRecordHead {
    static constexpr int kStatusOffset = 128;

    std::int32_t EndAdr = 0;

    template <class IO>
    void visitFileHead(IO& io) {
        visitHeadFields(io);
        io.i32(EndAdr);
        io.str(Name);
    }
};

}  // namespace veltmark
