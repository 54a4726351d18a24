#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "modules/files/BioData.h"

namespace veltmark {

// Per snapshot the Flag connection, then the index of the Bio Sequencer followed.
struct BioFlagRecord : ModuleRecordHead {
    InputTable<1> In;
    std::array<std::uint8_t, kSnapshots> SeqIndex{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(SeqIndex);
    }
};

// Bio Flags: follows one Bio Sequencer's status word and outputs one of ten flags chosen by the Flag input
// modulo 10: 0 the end mark (127), 1..7 bracket kind k open from the codon that opens it through the codon
// that closes it (127), 8 all of them packed (1 for the end, 2^k for kind k), 9 the end mark as 1.
class BioFlagInstance final : public InputFrame<BioFlagRecord> {
public:
    BioFlagInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : InputFrame(engine, info, recs, index), set_(engine.state<BioSequenceSet>()) {}

    using FamilyState = BioSequenceSet;
    static constexpr OutputShown kShows = OutputShown::Lamp;
    enum Input { kFlag };
    static constexpr InputDecl kInputs[] = {
        {kFlag, "", " Flag", "0=End, 1=<>, 2=(), 3=[], 4={}, 5=!|, 6=@#, 7=$%, 8=All", 0}};
    static constexpr int kSelections = 10;
    static constexpr int kAll = 8;

    std::uint8_t SeqIndex = 0;  // the Bio Sequencer followed, 0..127

    // The Bio Sequencers the list offers: one per slot of that type, or one while there is none.
    int sequencerCount() const;
    // What picking list entry `position` does; positions outside the list are ignored.
    void chooseSequencer(int position);

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

private:
    void evaluate(std::uint16_t word);

    BioSequenceSet& set_;
    std::uint16_t lastStatus_ = 0;
    std::array<std::uint8_t, kSelections> flags_{};
    std::uint8_t mask_ = 0;
};

using BioFlag = ModuleType<BioFlagInstance>;

}  // namespace veltmark
