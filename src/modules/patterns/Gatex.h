// Gatex: the pattern sequencers of 8, 16 and 32 stages.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/ModuleType.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

// The record of the pattern sequencers, one layout for every stage count.
struct GatexRecord : ModuleRecordHead {
    // Bit k of a word is the step of stage k. One set for all snapshots; a member uses its low N bits and
    // keeps the others as loaded.
    std::array<std::int32_t, kPatterns> Patterns{};
    InputTable<2> In;  // per snapshot: the stage input, then the pattern input
    // Unused by the program; a loaded file's bytes are written back as they came.
    std::array<std::uint8_t, 128> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        for (std::int32_t& word : Patterns) io.i32(word);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Reserved);
    }
};

// A pattern sequencer of N stages: input 0 picks the stage (masked to N - 1), input 1 one of the 128
// patterns, and the output is a gate, 127 while the current stage's step of the current pattern is on.
// The panel draws this state and calls the operations below when the user acts.
template <int N>
class GatexInstance final : public Instance<GatexRecord> {
    static_assert(N == 8 || N == 16 || N == 32, "stages are masked, so the count is a power of two");

public:
    using Instance::Instance;
    using FamilyState = veltmark::UpdateSeq;  // the pattern clipboard

    static constexpr int kStageInput = 0;
    static constexpr int kPatternInput = 1;

    std::array<InputLink, 2> In;
    std::int16_t CurPattern = 0;  // the pattern on show, whose steps the panel's check boxes edit
    std::int16_t CurStage = 0;    // its lamp is lit
    bool LastOut = false;         // the gate last written: 127 when on, 0 when off

    void UpdateModule() override { RefreshPanel(); }
    // Recalls the current snapshot's connections; patterns are not part of a snapshot.
    void PatchChange() override;
    void PatchStore() override;
    std::span<InputLink> inputLinks() override { return In; }

    // Takes the pattern and stage from the inputs and writes the gate when it changed.
    void RefreshPanel();
    // Writes the gate of the current step when it differs from the one written last.
    void SendGate();

    // Whether stage k's step of the current pattern is on, as its check box shows it.
    bool stepOn(int stage) const;
    // A check box: turns stage k's step of the current pattern on or off. Works while disabled too.
    void setStep(int stage, bool on);
    // The copy button: 0 (no modifier) copies, 1 (Shift) pastes, 2 (Ctrl) fetches; any other mask does
    // nothing.
    void pressCopyButton(int shift);
    // All 128 patterns to the shared clipboard, and back.
    void copyPatterns();
    void pastePatterns();
    // The current pattern takes the words of the pattern before it; pattern 0 takes pattern 127.
    void fetchPreviousPattern();
};

extern template class GatexInstance<8>;
extern template class GatexInstance<16>;
extern template class GatexInstance<32>;

// The members differ in their stage count only.
using Gatex08 = ModuleType<GatexInstance<8>>;
using Gatex16 = ModuleType<GatexInstance<16>>;
using Gatex32 = ModuleType<GatexInstance<32>>;

}  // namespace veltmark
