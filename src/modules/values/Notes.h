#pragma once
#include <cstdint>

#include "engine/DurationTables.h"
#include "modules/values/ValueFrame.h"

namespace veltmark {

// The record of Note: the menu row chosen in each snapshot.
struct NotesRecord : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> Choices{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(Choices);
    }
};

// A menu of note lengths: the chosen row's duration code goes on the bus.
class NotesInstance final : public ValueFrame<NotesRecord> {
public:
    using ValueFrame::ValueFrame;
    static constexpr std::uint8_t kStartChoice = 7;  // "  8th"

    int Choice = -1;  // the menu row shown; none until a choice or a recall

    // A new Note plays an eighth in every snapshot from the start.
    void SetSnapshotDefaults() override {
        rec().Choices.fill(kStartChoice);
        choose(kStartChoice);
    }
    void PatchChange() override { choose(rec().Choices[snapshot()]); }
    void PatchStore() override {
        if (Choice >= 0) rec().Choices[snapshot()] = static_cast<std::uint8_t>(Choice);
    }

    // Chooses a menu row and writes its code, even when it is the row shown. A row past the menu comes
    // only from a damaged file: it plays the starting eighth.
    void choose(int row) {
        Choice = row >= 0 && row < kDurationMenuSize ? row : kStartChoice;
        send(static_cast<std::uint8_t>(kDurationMenu[Choice].code));
    }
};

using Notes = ModuleType<NotesInstance>;

}  // namespace veltmark
