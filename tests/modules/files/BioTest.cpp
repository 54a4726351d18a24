/*
 * Tests the bio-sequence support: the codon tables, loading .bst files built by bioFileBytes into
 * the engine's BioSequenceSet, the patch side-file and default-file hooks, and the BioSeq and
 * BioFlag modules that play a loaded set. The fixtures build on each other. BioFixture writes
 * files into its folder and loads them. BioSequencer adds a sequencer and clocks it one rising
 * edge at a time. BioFlags adds a flag module that reads that sequencer. Each successful load
 * replaces the whole set, which later tests use to swap data under a running sequencer.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "files/AuxFiles.h"
#include "modules/files/BioFiles.h"
#include "modules/files/FilesFixture.h"

namespace veltmark::test {
namespace {

constexpr int ATG = 28, GCA = 9, TAA = 53, TAG = 52, TGA = 49;

TEST(BioTables, ReverseComplementsPairCodonsAndTheCodeMapsStops) {
    const struct {
        int codon, other;
    } pairs[] = {{0, 42}, {28, 39}, {63, 21}, {8, 34}};
    for (const auto& p : pairs) {
        EXPECT_EQ(bio::ReverseComplement(p.codon), p.other);
        EXPECT_EQ(bio::ReverseComplement(p.other), p.codon);
    }
    EXPECT_EQ(bio::ReverseComplement(GCA), 50);
    // Applying ReverseComplement twice returns every codon to itself.
    for (int c = 0; c < bio::kCodons; ++c) EXPECT_EQ(bio::ReverseComplement(bio::ReverseComplement(c)), c);
    EXPECT_EQ(bio::CodonName(ATG), "ATG");
    EXPECT_EQ(bio::CodonName(0), "GGG");
    EXPECT_EQ(bio::CodonToAminoIndex(ATG), 7);
    EXPECT_EQ(bio::CodonAminoName(ATG), "MET");
    for (int stop : {TAA, TAG, TGA}) {
        EXPECT_EQ(bio::CodonToAminoIndex(stop), bio::kStop);
        EXPECT_EQ(bio::CodonAminoLetter(stop), '?');
    }
    EXPECT_EQ(bio::CodonToAminoIndex(63), 1) << "TTT is PHE";
}

struct BioFixture : FilesFixture {
    BioSequenceSet& bioSet = engine.state<BioSequenceSet>();
    // Counts written files so unnamed writes get distinct names and never overwrite an earlier
    // file.
    int files = 0;

    std::string write(const std::vector<std::uint8_t>& bytes, std::string name = {}) {
        if (name.empty()) name = "set" + std::to_string(files++) + ".bst";
        const std::string path = folder.file(name);
        // The temporary ofstream is closed at the end of the statement, so the file is complete
        // before any load reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    bool load(const std::vector<BioSlot>& slots) { return LoadBioSequenceFile(engine, write(bioFileBytes(slots))); }
};

TEST_F(BioFixture, AFileOfByteSixteenAndThirtyTwoBitArraysLoadsAndASecondReplacesIt) {
    // Slots use byte, 16-bit and 32-bit arrays. The fourth takes the defaults, byte codons with
    // zeroed flags, and all later slots are written without data.
    ASSERT_TRUE(load({{"C:\\bio\\a.txt", {ATG, GCA}, {1, 2}, BioElement::Byte},
                      {"b", {1, 2, 3}, {0x80, 0, 0x4001}, BioElement::Int16},
                      {"c", {63, 62}, {7, 8}, BioElement::Int32},
                      {"one", {5}}}));
    EXPECT_EQ(bioSet.sequence(0).Name, "C:\\bio\\a.txt");
    EXPECT_EQ(bioSet.sequence(0).Codons, (std::vector<std::uint8_t>{ATG, GCA}));
    EXPECT_EQ(bioSet.sequence(1).Flags, (std::vector<std::uint16_t>{0x80, 0, 0x4001}));
    EXPECT_EQ(bioSet.sequence(2).Codons, (std::vector<std::uint8_t>{63, 62}));
    EXPECT_EQ(bioSet.sequence(2).LastIndex, 1);
    EXPECT_FALSE(bioSet.sequence(3).hasData()) << "a single codon counts as no data";
    EXPECT_FALSE(bioSet.sequence(4).hasData());
    // The default rank lambda returns the amino index, so rank(20, 0) is 20.
    EXPECT_EQ(bioSet.sortRank(20, 0), 20);

    // The second file replaces every slot: slot 0 is now empty, slot 2 loses its data, and the
    // ranks become a + s, so rank(2, 5) is 7.
    ASSERT_TRUE(LoadBioSequenceFile(engine, write(bioFileBytes({{"", {}}, {"d", {1, 1, 1, 1}}},
                                                               [](int a, int s) { return a + s; }))));
    EXPECT_FALSE(bioSet.sequence(0).hasData());
    EXPECT_EQ(bioSet.sequence(0).Name, "");
    EXPECT_EQ(bioSet.sequence(1).LastIndex, 3);
    EXPECT_FALSE(bioSet.sequence(2).hasData());
    EXPECT_EQ(bioSet.sortRank(2, 5), 7);
}

TEST_F(BioFixture, ADamagedFileChangesNothing) {
    ASSERT_TRUE(load({{"kept", {ATG, GCA, TAA}}}));
    const std::vector<std::uint8_t> good = bioFileBytes({{"x", {1, 2, 3}, {}, BioElement::Int16}});
    // Each damaged image must fail and leave the set loaded above untouched, with name "kept" and
    // last index 2.
    std::vector<std::vector<std::uint8_t>> bad = {
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // a sort rank short
        bioFileBytes({{"x", {1, 64, 3}}}),                           // a codon outside 0..63
        bioFileBytes({{"x", {1, 2}, {}, BioElement::Byte, 2}}),  // two codons for last index 2
        {},
    };
    for (std::size_t k = 0; k < bad.size(); ++k) {
        EXPECT_FALSE(LoadBioSequenceFile(engine, write(bad[k]))) << k;
        EXPECT_EQ(bioSet.sequence(0).Name, "kept") << k;
        EXPECT_EQ(bioSet.sequence(0).LastIndex, 2) << k;
    }
    EXPECT_FALSE(LoadBioSequenceFile(engine, folder.file("missing.bst")));
    // A good file still loads after the failures, so a failed load leaves the loader usable.
    EXPECT_TRUE(LoadBioSequenceFile(engine, write(good)));
}

TEST_F(BioFixture, APatchsSideFileAndTheDefaultLoadThroughTheHooks) {
    // After the hooks are installed, loading side files for Song.vmp picks up Song.bst beside it.
    installBioSequenceLoaders(engine);
    write(bioFileBytes({{"side", {1, 2}}}), "Song.bst");
    LoadPatchSideFiles(engine, folder.file("Song.vmp"));
    EXPECT_EQ(bioSet.sequence(0).Name, "side");
    // The user and program folders point at places with no default file, so the set loaded before
    // stays.
    engine.folders.user = folder.path / "user";
    engine.folders.program = folder.path / "shipped";
    LoadPatchSideFiles(engine, folder.file("Other.vmp"));
    EXPECT_EQ(bioSet.sequence(0).Name, "side") << "no default file: the set stays";
    std::filesystem::create_directories(engine.folders.program);
    write(bioFileBytes({{"shipped", {1, 2}}}), "shipped/default.bst");
    LoadDefaultBioSequences(engine);
    EXPECT_EQ(bioSet.sequence(0).Name, "shipped");
}

struct BioSequencer : BioFixture {
    BioSeqInstance& seq = make<BioSeq>(TypeId::BioSeq);

    // Sequence 0 has flags 0x0001 on ATG and 0x0080 on TAA; sequence 1 has no flags.
    BioSequencer() { load({{"one", {ATG, GCA, TAA}, {0x0001, 0, 0x0080}}, {"two", {TAG, ATG}}}); }

    std::uint16_t status() const { return bioSet.BioStatus[0]; }
    // The output after the next clock edge: the clock read 0, then 1.
    int edge() {
        set(seq, BioSeqInstance::kClock, 0);
        // The clock input reads 0 at this tick and 1 at the next, so each call gives exactly one
        // rising edge.
        tick();
        set(seq, BioSeqInstance::kClock, 1);
        tick();
        return seq.output();
    }
    std::vector<int> play(int edges) {
        std::vector<int> out;
        for (int i = 0; i < edges; ++i) out.push_back(edge());
        return out;
    }
};

TEST_F(BioSequencer, PlaysAminoAcidsForwardsWithStartAndEndMarks) {
    // The first update, with no edge, outputs ATG's amino index 7. The status carries ATG's flag
    // 0x0001 plus 0x8000 on this start codon.
    tick();
    EXPECT_EQ(seq.output(), 7);
    EXPECT_EQ(status(), 0x8001);
    EXPECT_EQ(play(1), std::vector<int>{5});
    // TAA gives 20, and the status shows its flag 0x0080 plus 0x4000. Wrapping to ATG gives 7 with
    // 0x0001 and no 0x8000.
    EXPECT_EQ(play(1), std::vector<int>{20});
    EXPECT_EQ(status(), 0x4080);
    EXPECT_EQ(play(1), std::vector<int>{7});
    EXPECT_EQ(status(), 0x0001);
}

TEST_F(BioSequencer, AntisenseReadsReverseComplementsBackwardsWithoutAStartMark) {
    set(seq, BioSeqInstance::kAntisense, 1);
    tick();
    // Antisense starts from the last codon and takes reverse complements, so TAA, GCA and ATG give
    // 3, 8 and 13.
    EXPECT_EQ(seq.output(), 3);
    EXPECT_EQ(status(), 0x0001) << "TAA's close mark read as an open one, no start mark";
    EXPECT_EQ(play(2), (std::vector<int>{8, 13}));
    EXPECT_EQ(status(), 0x4080);
}

TEST_F(BioSequencer, BasesComeOneByOneAndTheFourthClockOnlyPauses) {
    set(seq, BioSeqInstance::kDna, 1);
    tick();
    // With kDna, each clock outputs one base, and the third clock reaches the first base of GCA,
    // moving the position to codon 1.
    EXPECT_EQ(play(2), (std::vector<int>{3, 0}));
    EXPECT_EQ(play(1), std::vector<int>{0}) << "G of GCA";
    EXPECT_EQ(seq.shownPosition(), 1);

    set(seq, BioSeqInstance::kReset, 127);
    tick();
    EXPECT_EQ(seq.output(), 1);
    set(seq, BioSeqInstance::kReset, 0);
    seq.FourClocks = true;
    // With FourClocks the fourth clock only pauses, so after three clocks the position is still
    // codon 0, and the next clock moves on.
    EXPECT_EQ(play(3), (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(seq.shownPosition(), 0) << "the third clock after A paused on G";
    EXPECT_EQ(play(1), std::vector<int>{0});
    EXPECT_EQ(seq.shownPosition(), 1);
}

TEST_F(BioSequencer, StopsAtTheEndAndResetHoldsAtTheStartOrWhereItIs) {
    seq.StopAtEnd = true;
    tick();
    // StopAtEnd holds on TAA's 20. Once it is switched off, the edge already seen steps on to the
    // start, giving ATG's 7.
    EXPECT_EQ(play(4), (std::vector<int>{5, 20, 20, 20}));
    seq.StopAtEnd = false;
    tick();
    EXPECT_EQ(seq.output(), 7) << "the waiting edge steps once the stop is off";

    play(1);
    set(seq, BioSeqInstance::kReset, 5);
    EXPECT_EQ(play(2), (std::vector<int>{5, 5}));
    set(seq, BioSeqInstance::kReset, 127);
    EXPECT_EQ(play(2), (std::vector<int>{7, 7}));
    EXPECT_EQ(status() & 0x8000, 0x8000);
}

TEST_F(BioSequencer, SortOutputsTheRankAndSeqNumberChoosesModulo24) {
    // Data sits in slots 0, 4 and 6, and the rank of amino a in sequence s is 100 + a + s.
    LoadBioSequenceFile(engine, write(bioFileBytes({{"a", {ATG, GCA}}, {}, {}, {}, {"b", {GCA, ATG}}, {}, {"c", {TAA, TAA}}},
                                                   [](int a, int s) { return 100 + a + s; })));
    set(seq, BioSeqInstance::kSort, 1);
    tick();
    // With kSort the output is the rank of ATG's amino index 7 in sequence 0, masked to 7 bits:
    // 107.
    EXPECT_EQ(seq.output(), (100 + 7 + 0) & 127);

    set(seq, BioSeqInstance::kSeq, 3);
    tick();
    EXPECT_TRUE(seq.noData()) << "sequence 3 holds none";
    set(seq, BioSeqInstance::kSort, 0);
    set(seq, BioSeqInstance::kSeq, 4);
    tick();
    EXPECT_EQ(seq.output(), 5) << "restarted on sequence 4 in the same update";
    EXPECT_EQ(play(1), std::vector<int>{7});
    set(seq, BioSeqInstance::kSeq, 28);
    tick();
    // 28 modulo 24 is 4, the sequence already playing, so the reading is not restarted.
    EXPECT_EQ(seq.output(), 7) << "28 is 4 again: no restart";
    set(seq, BioSeqInstance::kSeq, 30);
    tick();
    // 30 modulo 24 is 6, sequence "c", whose TAA gives 20.
    EXPECT_EQ(seq.sequence(), 6);
    EXPECT_EQ(seq.output(), 20);
}

TEST_F(BioSequencer, ASetLoadedWhilePlayingNeverTakesItPastTheNewEnd) {
    tick();
    play(2);
    // The position is codon 2, past the new two-codon sequence, so the next update restarts the
    // reading at GCA.
    ASSERT_TRUE(load({{"short", {GCA, ATG}}}));
    tick();
    EXPECT_EQ(seq.output(), 5) << "position 2 lies beyond: the reading starts again";
    EXPECT_EQ(play(2), (std::vector<int>{7, 5}));
    // An empty set leaves the output frozen at its last value and marks noData.
    ASSERT_TRUE(load({{"", {}}}));
    const int before = seq.output();
    play(2);
    EXPECT_EQ(seq.output(), before) << "no data: nothing is output";
    EXPECT_TRUE(seq.noData());
}

struct BioFlags : BioSequencer {
    BioFlagInstance& flag = make<BioFlag>(TypeId::BioFlag);

    BioFlags() {
        // In sequence 0, flag 0x0001 opens a bracket on codon 0 and 0x0080 on codon 2 closes it;
        // sequence 1 opens several kinds at codon 0.
        load({{"flags", {1, 2, 3, 4}, {0x0001, 0, 0x0080, 0}}, {"all", {1, 2, 3}, {0x0003 | 0x0040, 0, 0}}});
    }
    // Flag output per codon of one reading from the start, with the given selection.
    std::vector<int> reading(int selection, int codons) {
        set(flag, BioFlagInstance::kFlag, selection);
        set(seq, BioSeqInstance::kReset, 127);
        tick();
        set(seq, BioSeqInstance::kReset, 0);
        std::vector<int> out{flag.output()};
        for (int i = 1; i < codons; ++i) {
            edge();
            out.push_back(flag.output());
        }
        return out;
    }
};

TEST_F(BioFlags, ABracketFlagHoldsFromItsOpeningThroughItsClosingCodon) {
    // The bracket reads 127 from codon 0 through the closing codon 2, then 0 on codon 3.
    EXPECT_EQ(reading(1, 4), (std::vector<int>{127, 127, 127, 0}));
    EXPECT_EQ(reading(11, 4), (std::vector<int>{127, 127, 127, 0}));
    const struct {
        int selection;
        std::vector<int> out;
    } ends[] = {{0, {0, 0, 0, 127}}, {10, {0, 0, 0, 127}}, {9, {0, 0, 0, 1}}, {19, {0, 0, 0, 1}}, {8, {2, 2, 2, 1}}};
    for (const auto& e : ends) EXPECT_EQ(reading(e.selection, 4), e.out) << e.selection;
}

TEST_F(BioFlags, AllPacksTheOpenKindsWithinTheBusRange) {
    set(seq, BioSeqInstance::kSeq, 1);
    tick();
    set(flag, BioFlagInstance::kFlag, 8);
    tick();
    // Sequence 1's flags 0x0003 | 0x0040 are read with selection 8; as the message says, kind 7's
    // 128 is left out to stay within 0..127.
    EXPECT_EQ(flag.output(), 2 + 4 + 0) << "kinds 1 and 2 open; kind 7 (128) left out";
}

TEST_F(BioFlags, ANeverRunSequencerGivesZeroAndTheStoredIndexIsClamped) {
    // The stored index 5 points at no running sequencer, so the flag output stays 0.
    flag.SeqIndex = 5;
    set(flag, BioFlagInstance::kFlag, 8);
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(flag.output(), 0);
    // Choice 3 is refused because the list holds one sequencer, so SeqIndex keeps 5.
    flag.chooseSequencer(3);
    EXPECT_EQ(flag.SeqIndex, 5) << "the list holds one Bio Sequencer";
    // A stored 200 is clamped to 127 when PatchChange reads the record.
    type<BioFlag>(TypeId::BioFlag).Recs[0].SeqIndex[0] = 200;
    flag.PatchChange();
    EXPECT_EQ(flag.SeqIndex, 127);
}

}  // namespace
}  // namespace veltmark::test
