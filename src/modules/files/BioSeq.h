#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "modules/files/BioData.h"

namespace veltmark {

// Per snapshot the six connections, then the option bits: 1 stop at the end, 2 four clocks per codon.
struct BioSeqRecord : ModuleRecordHead {
    InputTable<6> In;
    std::array<std::uint8_t, kSnapshots> Options{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Options);
    }
};

// Bio Sequencer: plays one sequence of the bio set, one step per clock edge: the amino acid of each codon
// (0..20, or its sort rank with Sort on), or with DNA on the codon's bases one by one (0..3). Antisense
// reads backwards, each codon reverse-complemented. Each output publishes a status word for the Bio Flags:
// the codon's flags, the end mark on the last codon of the reading and the start mark after a restart.
// Reset 127, the global reset, a change of the chosen sequence (Seq# modulo 24) and a sequence without
// data restart it; Reset 1..126 holds it where it is.
class BioSeqInstance final : public InputFrame<BioSeqRecord> {
public:
    BioSeqInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : InputFrame(engine, info, recs, index), set_(engine.state<BioSequenceSet>()) {}

    using FamilyState = BioSequenceSet;
    enum Input { kClock, kDna, kAntisense, kReset, kSort, kSeq };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Clock input: 0 to NZ transition steps", 0},
        {kDna, "DNA", " DNA", "NZ to read DNA bases, 0 to read Amino Acids", 1},
        {kAntisense, "Anti", " Antisense", "NZ to read antisense (reverse read of bases)", 2},
        {kReset, "Rst", " Reset", "127 to Reset and hold, any other NZ to hold w/o reset", 3},
        {kSort, "Sort", " Hold", "NZ to output proteins in sorted order", 4},
        {kSeq, "Seq#", " Sequence#", "0-23 to select bio sequence to read data from", 5},
    };
    static constexpr std::uint16_t kEndMark = 0x4000;
    static constexpr std::uint16_t kStartMark = 0x8000;

    bool StopAtEnd = false;   // stop on the last codon instead of wrapping
    bool FourClocks = false;  // in DNA mode a fourth clock per codon only pauses

    // What the panel shows: the sequence read since the last restart (none before the first update), and
    // the codon and letter of the last output (position -1 before the first).
    int sequence() const { return kept_; }
    bool noData() const { return noData_; }
    std::int32_t lastIndex() const { return last_; }
    std::int32_t shownPosition() const { return shownPosition_; }
    std::uint8_t shownCodon() const { return shownCodon_; }
    char letter() const { return letter_; }

    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

private:
    void restart();
    void step();
    void publish();
    void followNewSet();

    BioSequenceSet& set_;
    std::uint32_t generation_ = 0;
    int sequence_ = 0;
    int kept_ = -1;  // the sequence taken at the last restart that found data; -1 forces a restart
    std::int32_t last_ = 0;
    std::int32_t position_ = 0;
    int base_ = 0;
    bool dna_ = false;
    bool antisense_ = false;
    bool noData_ = false;
    std::uint16_t startMark_ = 0;
    std::int32_t lastOutPosition_ = -1;
    int lastOutBase_ = -1;
    std::int32_t lastShown_ = -1;
    bool armed_ = false;
    bool pause_ = false;
    std::int32_t shownPosition_ = -1;
    std::uint8_t shownCodon_ = 0;
    char letter_ = ' ';
};

using BioSeq = ModuleType<BioSeqInstance>;

}  // namespace veltmark
