// A melody kept in the table store: a Clock steps a Counter, the count is the step a Table reads of table 3,
// and a Key Out clocked by the Clock plays it. The patch and its table file are written by the program, loaded
// into an engine on the real clock thread and played through JACK to the test's client.
#include "files/AuxFiles.h"
#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/tables/Tablx.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kMelody[8] = {60, 62, 64, 65, 67, 69, 71, 72};
constexpr std::size_t kNotesChecked = 12;

struct TableNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;
};

TEST_F(TableNotesEndToEndTest, ATableSteppedByACounterPlaysTheMelodyOfItsSideFile) {
    PatchMaker patch;
    for (int s = 0; s < 8; ++s) patch.engine.tables.Tables.value(3, s) = static_cast<std::uint8_t>(kMelody[s]);
    patch.clock("~   6");
    patch.counter("~   7");
    auto& table = patch.add<Tablx>(TypeId::Tablx);
    table.connectInput(TablxInstance::kStep, patch.position("Countr-1"));
    table.connectInput(TablxInstance::kTable, patch.position("~   3"));
    patch.keyOut("Clock-1", "Table-1");
    const std::string file = patch.save(dir, "melody.vmp");
    // The tables travel beside the patch; the engine that plays starts from the default tables.
    ASSERT_TRUE(writeTableFile(dir.filePath("melody.tbl").toStdString(), patch.engine.tables.Tables));

    playTicked(file);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> notes = collectNotes(kNotesChecked);
    ASSERT_GE(notes.size(), kNotesChecked);

    // In order round the melody, from whichever step the stream joined it.
    const int first = static_cast<int>(std::find(std::begin(kMelody), std::end(kMelody), notes[0]) - kMelody);
    ASSERT_LT(first, 8) << notes[0] << " is not in the melody";
    for (std::size_t k = 0; k < kNotesChecked; ++k) EXPECT_EQ(notes[k], kMelody[(first + k) % 8]) << "note " << k;
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
