/*
 * Turns the status word published by one Bio Sequencer into ten flag values. UpdateModule compares
 * the word in BioStatus at SeqIndex with the last word seen; only on a change does evaluate
 * rebuild the flags and mask. A start mark clears every flag first. PatchChange and PatchStore
 * keep SeqIndex per snapshot, capped at 127.
 */
#include "modules/files/BioFlag.h"

#include <algorithm>

namespace veltmark {
namespace {

constexpr std::uint16_t kEndMark = 0x4000;
constexpr std::uint16_t kStartMark = 0x8000;
constexpr std::uint16_t kCloseMarks = 0x3F80;
constexpr int kKinds = 7;
constexpr std::uint8_t kOn = 127;
constexpr int kEndAsOne = 9;
constexpr std::uint8_t kMaxSequencer = 127;

}  // namespace

int BioFlagInstance::sequencerCount() const {
    const ModuleTypeProcs* sequencers = engine_.type(TypeId::BioSeq);
    return sequencers && sequencers->HasInstances() ? sequencers->slotCount() : 1;
}

void BioFlagInstance::chooseSequencer(int position) {
    if (position >= 0 && position < std::min(sequencerCount(), kMaxSequencer + 1))
        SeqIndex = static_cast<std::uint8_t>(position);
}

void BioFlagInstance::UpdateModule() {
    const int selection = input(kFlag) % kSelections;
    // SeqIndex is at most 127 and BioStatus has 129 words, so the index stays in range.
    const std::uint16_t s = set_.BioStatus[SeqIndex];
    if (s & kStartMark) {
        flags_.fill(0);
        mask_ = 0;
        lastStatus_ = kStartMark;
    }
    if (s != lastStatus_) {
        // The close marks are those of the word before, so a bracket stays open through its closing codon.
        const auto word = static_cast<std::uint16_t>(((lastStatus_ ^ s) & kCloseMarks) ^ s);
        lastStatus_ = s;
        evaluate(word);
    }
    sendOnChange(flags_[static_cast<std::size_t>(selection)]);
}

void BioFlagInstance::evaluate(std::uint16_t word) {
    const bool end = (word & kEndMark) != 0;
    flags_[0] = end ? kOn : 0;
    flags_[kEndAsOne] = end ? 1 : 0;
    // Bit 0 of the mask is the end mark; bit k is bracket kind k.
    mask_ = static_cast<std::uint8_t>(end ? mask_ | 1 : mask_ & ~1);
    for (int k = 1; k <= kKinds; ++k) {
        const auto bit = static_cast<std::uint8_t>(1 << k);
        // Closes are applied before opens, so a word that both closes and opens kind k leaves it
        // open.
        if (word & (1 << (k + 6))) {
            flags_[static_cast<std::size_t>(k)] = 0;
            mask_ = static_cast<std::uint8_t>(mask_ & ~bit);
        }
        if (word & (1 << (k - 1))) {
            flags_[static_cast<std::size_t>(k)] = kOn;
            mask_ = static_cast<std::uint8_t>(mask_ | bit);
        }
    }
    // Kind 7 packs into bit 7, beyond the bus's 0..127: the output keeps the six lower kinds and the end.
    flags_[kAll] = mask_ & 127;
}

void BioFlagInstance::PatchChange() {
    recallInputs();
    // A stored index above 127 is clamped to 127.
    SeqIndex = std::min(rec().SeqIndex[snapshot()], kMaxSequencer);
}

void BioFlagInstance::PatchStore() {
    storeInputs();
    rec().SeqIndex[snapshot()] = SeqIndex;
}

}  // namespace veltmark
