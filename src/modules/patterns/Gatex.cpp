/*
 * Holds the pattern-sequencer operations for 8, 16 and 32 stages. RefreshPanel reads the pattern
 * and the stage from the inputs, and SendGate writes 127 or 0 only when the gate changes. The step
 * edits and the copy-button actions change the record's pattern words and then resend or refresh,
 * so the output follows each edit.
 */
#include "modules/patterns/Gatex.h"

#include "engine/Engine.h"

namespace veltmark {
namespace {

// The word is cast to unsigned so that bit 31 of a negative word reads correctly; for example,
// word 5 with k = 2 gives true.
bool bitOf(std::int32_t word, int k) { return (static_cast<std::uint32_t>(word) >> k) & 1u; }

}  // namespace

template <int N>
void GatexInstance<N>::RefreshPanel() {
    CurPattern = static_cast<std::int16_t>(read(In[kPatternInput]) & 127);
    // Masking wraps the stage into range: with N = 8, an input of 13 gives stage 5.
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
    // A stage outside 0 to N-1 always counts as off.
    return stage >= 0 && stage < N && bitOf(rec().Patterns[CurPattern], stage);
}

template <int N>
void GatexInstance<N>::setStep(int stage, bool on) {
    if (stage < 0 || stage >= N) return;
    auto word = static_cast<std::uint32_t>(rec().Patterns[CurPattern]);
    // Stage 3 gives bit 0x8; the other bits of the word are kept as they are.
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
    // The clipboard lives in the engine's shared state, so a copy from one instance can be pasted
    // into any other.
    engine_.state<veltmark::UpdateSeq>().PatternClipboard = rec().Patterns;
}

template <int N>
void GatexInstance<N>::pastePatterns() {
    rec().Patterns = engine_.state<veltmark::UpdateSeq>().PatternClipboard;
    RefreshPanel();
}

template <int N>
void GatexInstance<N>::fetchPreviousPattern() {
    std::array<std::int32_t, kPatterns>& patterns = rec().Patterns;
    // The index wraps, so pattern 0 takes the last pattern, kPatterns - 1.
    patterns[CurPattern] = patterns[(CurPattern + kPatterns - 1) % kPatterns];
    RefreshPanel();
}

// These instantiations make the definitions exist for the three stage counts used.
template class GatexInstance<8>;
template class GatexInstance<16>;
template class GatexInstance<32>;

}  // namespace veltmark
