#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "modules/TypeList.h"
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

    enum Input { kStageInput, kPatternInput };
    // Both tips name the widest range, on every member.
    static constexpr InputDecl kInputs[] = {
        {kStageInput, "", " Stage", "Stage 0-31", 0},
        {kPatternInput, "", " Pattern", "Pattern 0-127", 0},
    };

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

// Bit k of a pattern word: stage k's step.
inline bool patternBit(std::int32_t word, int k) { return (static_cast<std::uint32_t>(word) >> k) & 1u; }

template <int N>
void GatexInstance<N>::RefreshPanel() {
    CurPattern = static_cast<std::int16_t>(read(In[kPatternInput]) & 127);
    CurStage = static_cast<std::int16_t>(read(In[kStageInput]) & (N - 1));
    SendGate();
}

template <int N>
void GatexInstance<N>::SendGate() {
    const bool on = stepOn(CurStage);
    if (on == LastOut) return;
    LastOut = on;
    writeOutput(on ? 127 : 0);
}

template <int N>
void GatexInstance<N>::PatchChange() {
    GatexRecord& r = rec();
    const int s = snapshot();
    for (int k = 0; k < 2; ++k) recallInput(In[k], r.In.pos(k, s));
    RefreshPanel();
}

template <int N>
void GatexInstance<N>::PatchStore() {
    GatexRecord& r = rec();
    const int s = snapshot();
    for (int k = 0; k < 2; ++k) storeInput(In[k], r.In.name(k, s), r.In.pos(k, s));
}

template <int N>
bool GatexInstance<N>::stepOn(int stage) const {
    return stage >= 0 && stage < N && patternBit(rec().Patterns[CurPattern], stage);
}

template <int N>
void GatexInstance<N>::setStep(int stage, bool on) {
    if (stage < 0 || stage >= N) return;
    auto word = static_cast<std::uint32_t>(rec().Patterns[CurPattern]);
    const std::uint32_t bit = 1u << stage;
    word = on ? word | bit : word & ~bit;
    rec().Patterns[CurPattern] = static_cast<std::int32_t>(word);
    SendGate();
}

template <int N>
void GatexInstance<N>::pressCopyButton(int shift) {
    switch (shift) {
    case 0: copyPatterns(); break;
    case 1: pastePatterns(); break;
    case 2: fetchPreviousPattern(); break;
    default: break;
    }
}

template <int N>
void GatexInstance<N>::copyPatterns() {
    engine_.updateSeq.PatternClipboard = rec().Patterns;
}

template <int N>
void GatexInstance<N>::pastePatterns() {
    rec().Patterns = engine_.updateSeq.PatternClipboard;
    RefreshPanel();
}

template <int N>
void GatexInstance<N>::fetchPreviousPattern() {
    std::array<std::int32_t, kPatterns>& patterns = rec().Patterns;
    patterns[CurPattern] = patterns[(CurPattern + kPatterns - 1) % kPatterns];
    RefreshPanel();
}

template <int N>
using Gatex = ModuleType<GatexInstance<N>>;

// The pattern sequencers, one type per stage count; the catalogs and the preview take them from here.
inline constexpr SizedType kGatexSizes[] = {{TypeId::Gatex08, 8}, {TypeId::Gatex16, 16}, {TypeId::Gatex32, 32}};

}  // namespace veltmark
