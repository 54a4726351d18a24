/*
 * Plays one bio sequence codon by codon. UpdateModule first follows a newly loaded set. It then
 * restarts, arms on a zero clock, or steps once on a nonzero clock while Reset is 0. publish
 * writes the status word into BioStatus at this module's ID and sends the amino acid, its sort
 * rank or a base, but only when the position or base has changed.
 */
#include "modules/files/BioSeq.h"

namespace veltmark {
namespace {

constexpr std::uint8_t kResetValue = 127;
constexpr std::uint8_t kOptionStop = 1;
constexpr std::uint8_t kOptionFourClocks = 2;
constexpr std::uint16_t kOpenMarks = 0x007F;
constexpr std::uint16_t kCloseMarks = 0x3F80;
constexpr int kMarkShift = 7;

}  // namespace

void BioSeqInstance::Form_Load() {
    // kept_ -1 makes the first UpdateModule restart again and record the sequence it found.
    kept_ = -1;
    restart();
}

void BioSeqInstance::restart() {
    sequence_ = input(kSeq) % kBioSequences;
    last_ = set_.sequence(sequence_).LastIndex;
    noData_ = last_ < 1;
    lastOutPosition_ = -1;
    lastOutBase_ = -1;
    lastShown_ = -1;
    dna_ = input(kDna) != 0;
    // The start mark rides on the first word published after a restart; publish clears it once
    // used.
    startMark_ = kStartMark;
    antisense_ = input(kAntisense) != 0;
    position_ = antisense_ ? last_ : 0;
    base_ = 0;
    generation_ = set_.Generation;
}

// A set loaded while playing: the reading goes on where it is when the new sequence reaches that far, and
// never past its end; otherwise it starts again.
void BioSeqInstance::followNewSet() {
    generation_ = set_.Generation;
    if (kept_ < 0 || noData_) return;
    // Example: playing position 40 when the new set's sequence ends at 30 forces a restart; an end
    // of 50 while last_ is 60 shortens last_ to 50 and the reading goes on.
    const std::int32_t last = set_.sequence(sequence_).LastIndex;
    if (last < 1 || position_ > last)
        kept_ = -1;
    else if (last < last_)
        last_ = last;
}

void BioSeqInstance::UpdateModule() {
    if (set_.Generation != generation_) followNewSet();
    const std::uint8_t r = input(kReset);
    // A sequence without data restarts on every update, so data loaded for it later is picked up
    // at once.
    if (r == kResetValue || timers().ResetPending || noData_ || input(kSeq) % kBioSequences != kept_) {
        restart();
        if (noData_) return;
        kept_ = sequence_;
    } else if (input(kClock) == 0) {
        armed_ = true;
    } else if (armed_ && r == 0) {
        // At the end with stop on, the edge waits: it steps once stop is off.
        if (!((set_.BioStatus[mID] & kEndMark) && StopAtEnd)) {
            step();
            armed_ = false;
        }
    }
    publish();
}

// In DNA mode three clocks walk bases 0, 1, 2 before the position moves; with FourClocks the clock
// after base 2 only sets pause_, making four per codon. Positions wrap at both ends.
void BioSeqInstance::step() {
    const bool backwards = input(kAntisense) != 0;
    antisense_ = backwards;
    if (input(kDna) != 0) {
        dna_ = true;
        if (FourClocks && base_ == 2 && !pause_) {
            pause_ = true;
            return;
        }
        ++base_;
        pause_ = false;
        if (base_ <= 2) return;
        base_ = 0;
    } else {
        dna_ = false;
    }
    if (backwards)
        position_ = position_ > 0 ? position_ - 1 : last_;
    else
        position_ = position_ < last_ ? position_ + 1 : 0;
}

void BioSeqInstance::publish() {
    // restart sets lastOutPosition_ to -1, forcing a publish that carries the start mark.
    if (position_ == lastOutPosition_ && base_ == lastOutBase_) return;
    lastOutPosition_ = position_;
    lastOutBase_ = base_;
    const BioSequence& s = set_.sequence(sequence_);
    const auto at = static_cast<std::size_t>(position_);
    int codon = s.Codons[at];
    std::uint16_t status = startMark_ | s.Flags[at];
    startMark_ = 0;
    if (antisense_) {
        codon = bio::ReverseComplement(codon);
        // Read backwards, a bracket opens where the file closes it; the start mark does not survive.
        status = static_cast<std::uint16_t>(((status & kOpenMarks) << kMarkShift) | ((status & kCloseMarks) >> kMarkShift));
        if (position_ == 0) status |= kEndMark;
    } else if (position_ == last_) {
        status |= kEndMark;
    }
    set_.BioStatus[mID] = status;
    if (dna_) {
        // Base 0 is the codon's most significant pair: codon 27 (A, C, T = 1, 2, 3) sends 1, 2, 3
        // for bases 0, 1, 2.
        const int value = (codon >> (2 * (2 - base_))) & 3;
        send(static_cast<std::uint8_t>(value));
        letter_ = bio::BaseLetter(value);
        // In DNA mode the shown codon changes once per position, not once per base.
        if (position_ != lastShown_) {
            lastShown_ = position_;
            shownPosition_ = position_;
            shownCodon_ = static_cast<std::uint8_t>(codon);
        }
    } else {
        const int amino = bio::CodonToAminoIndex(codon);
        // The sort rank is masked to 0..127 for the bus.
        send(input(kSort) != 0 ? set_.sortRank(amino, sequence_) & 127 : static_cast<std::uint8_t>(amino));
        letter_ = bio::CodonAminoLetter(codon);
        shownPosition_ = position_;
        shownCodon_ = static_cast<std::uint8_t>(codon);
    }
}

void BioSeqInstance::PatchChange() {
    recallInputs();
    // Bit 1 is stop at the end and bit 2 four clocks, as PatchStore packs them.
    const std::uint8_t options = rec().Options[snapshot()];
    StopAtEnd = (options & kOptionStop) != 0;
    FourClocks = (options & kOptionFourClocks) != 0;
}

void BioSeqInstance::PatchStore() {
    storeInputs();
    rec().Options[snapshot()] = static_cast<std::uint8_t>((FourClocks ? kOptionFourClocks : 0) | (StopAtEnd ? kOptionStop : 0));
}

}  // namespace veltmark
