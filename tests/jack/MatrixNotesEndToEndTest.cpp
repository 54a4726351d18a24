// Matrices on a played line: a Clock steps a Counter whose count picks a matrix's column, or strobes a
// matrix's automaton read by a tap, and a Key Out clocked by the Clock plays the cell. The patch is written by the program, loaded into an engine on the
// real clock thread and played through JACK to the test's client.
#include <algorithm>
#include <array>
#include <set>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/matrix/MatrixAutomaton.h"
#include "modules/matrix/MatrixCatalog.h"

namespace veltmark {
namespace {

using namespace test;

constexpr std::size_t kNotesChecked = 12;  // three rounds of four columns

struct MatrixNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;
};

// Row 2 of a 4x4 holds a chord's notes; the Counter walks its columns, so the notes come in column order
// (a loaded server may lose a note now and then, so one column may be skipped between two notes).
TEST_F(MatrixNotesEndToEndTest, ACounterPlaysAMatrixRowInColumnOrder) {
    constexpr std::uint8_t kRow[4] = {60, 64, 67, 72};
    PatchMaker patch;
    patch.clock("~   6");
    patch.counter("~   3");
    auto& matrix = patch.add<Matrix<4, 4>>(TypeId::Matrix4x4);
    // Set as a user turns them: Ctrl+Shift takes the value at the mouse's angle.
    for (int c = 0; c < 4; ++c) matrix.pressKnob(c, 2, knobs::kLeftButton, knobs::kShiftKey | knobs::kCtrlKey, kRow[c]);
    matrix.releaseKnob();
    matrix.connectInput(MatrixInstance<4, 4>::kColumn, patch.position("Countr-1"));
    matrix.connectInput(MatrixInstance<4, 4>::kRow, patch.position("~   2"));
    patch.keyOut("Clock-1", "Mat4x4-1");
    patch.engine.modLists.PatchStoreAll();  // what the matrix holds now is what the file keeps
    playTicked(patch.save(dir, "matrix.vmp"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    std::vector<int> notes;
    for (const TestClient::Arrival& a : client.noteOns()) notes.push_back(a.bytes[1]);
    ASSERT_GE(notes.size(), kNotesChecked);
    EXPECT_EQ(std::set<int>(notes.begin(), notes.end()), std::set<int>(std::begin(kRow), std::end(kRow)));
    auto column = [&](int note) { return static_cast<int>(std::find(std::begin(kRow), std::end(kRow), note) - kRow); };
    for (std::size_t k = 1; k < notes.size(); ++k) {
        const int step = (column(notes[k]) - column(notes[k - 1]) + 4) % 4;
        EXPECT_TRUE(step == 1 || step == 2) << "note " << k << ": " << ::testing::PrintToString(notes);
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

// A Clock strobes an 8x8 in CA/1D under rule 90 from one live cell; a tap on column 4 of row 0 plays the
// generations. The notes are a stretch of what the automaton gives that cell generation after generation
// (one may be lost between two notes on a loaded server).
TEST_F(MatrixNotesEndToEndTest, ATapPlaysTheGenerationsOfACA1DMatrix) {
    constexpr int kColumn = 4;
    PatchMaker patch;
    patch.clock("~   6");
    auto& matrix = patch.add<Matrix<8, 8>>(TypeId::Matrix8x8);
    matrix.nextType();
    matrix.nextType();
    matrix.setRule(90);
    matrix.pressKnob(3, 0, knobs::kLeftButton, knobs::kShiftKey, 0);
    matrix.releaseKnob();
    matrix.connectInput(MatrixInstance<8, 8>::kStrobe, patch.position("Clock-1"));
    auto& tap = patch.add<MOut<MatrixSize::M8x8>>(TypeId::MOut8x8);
    tap.connectInput(MOutInstance<MatrixSize::M8x8>::kColumn, patch.position("~   4"));
    tap.connectInput(MOutInstance<MatrixSize::M8x8>::kRow, patch.position("~   0"));
    patch.keyOut("Clock-1", "MOut8x8-1");
    patch.engine.modLists.PatchStoreAll();

    std::array<std::uint8_t, 64> cells{};
    cells[3 * 8] = 127;
    MatrixAutomaton<8, 8> automaton;
    DefaultCellRandom unused(1);
    std::vector<int> predicted{cells[kColumn * 8]};
    for (int g = 0; g < 200; ++g) {
        automaton.caGeneration(cells, 90, {}, unused);
        predicted.push_back(cells[kColumn * 8]);
    }

    playTicked(patch.save(dir, "automaton.vmp"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
    stopClock();
    std::vector<int> notes;
    for (const TestClient::Arrival& a : client.noteOns()) notes.push_back(a.bytes[1]);
    ASSERT_GE(notes.size(), kNotesChecked);
    notes.resize(kNotesChecked);
    bool follows = false;
    for (std::size_t start = 0; start < predicted.size() && !follows; ++start) {
        std::size_t at = start;
        follows = predicted[at] == notes[0];
        for (std::size_t k = 1; follows && k < notes.size(); ++k) {
            if (at + 1 < predicted.size() && predicted[at + 1] == notes[k])
                at += 1;
            else if (at + 2 < predicted.size() && predicted[at + 2] == notes[k])
                at += 2;
            else
                follows = false;
        }
    }
    EXPECT_TRUE(follows) << ::testing::PrintToString(notes) << " in " << ::testing::PrintToString(predicted);
    EXPECT_GT(std::count(notes.begin(), notes.end(), 96), 0) << "cells turn on";
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
