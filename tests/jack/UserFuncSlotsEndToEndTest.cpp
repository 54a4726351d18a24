// A UFX in a played line: a Clock drives its clock input, so it evaluates on the Clock's edges, and a
// Counter feeds its formula input, so it runs slots 0, 1, 2 in turn; a Key Out plays what they put out.
// The patch is written by the program, loaded into an engine on the real clock thread and played through
// JACK to the test's client.
#include <algorithm>
#include <array>
#include <mutex>
#include <string>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "userfunc/modules/UFX.h"

namespace veltmark {
namespace {

using namespace test;

constexpr std::array<int, 3> kSlotNotes = {60, 64, 67};
constexpr std::size_t kNotesChecked = 9;

struct UserFuncSlotsEndToEndTest : JackFixture {
    QTemporaryDir dir;
};

TEST_F(UserFuncSlotsEndToEndTest, AUFXPlaysTheSlotsItsFormulaInputChoosesOnClockEdges) {
    PatchMaker patch;
    patch.clock("~   6");
    patch.counter("~   2");
    auto& ufx = patch.add<userfunc::UFX>(TypeId::UCalc5);
    ufx.connectInput(0, patch.position("Clock-1"));
    ufx.connectInput(userfunc::UFXInstance::kFormula, patch.position("Countr-1"));
    patch.keyOut("Clock-1", "UFX-01");
    patch.engine.modLists.PatchStoreAll();
    const std::string file = patch.save(dir, "slots.vmp");

    {
        std::lock_guard lock(engine.mutex);
        userfunc::UserFunctions& uf = engine.state<userfunc::UserFunctions>();
        uf.RegisterFormulaLibrary();
        for (std::size_t s = 0; s < kSlotNotes.size(); ++s) {
            uf.SlotExpr[s] = uf.parser.ucParse("fnEval(out(" + std::to_string(kSlotNotes[s]) + "))");
            ASSERT_NE(uf.SlotExpr[s], 0);
        }
    }
    playTicked(file);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> notes = collectNotes(kNotesChecked + 1);
    ASSERT_GE(notes.size(), kNotesChecked + 1);

    // The first note may come before the first evaluation; from the first slot note on they take turns.
    const auto first = std::find_if(notes.begin(), notes.end(), [](int n) {
        return std::find(kSlotNotes.begin(), kSlotNotes.end(), n) != kSlotNotes.end();
    });
    ASSERT_LE(std::distance(notes.begin(), first), 1);
    const auto start = std::find(kSlotNotes.begin(), kSlotNotes.end(), *first) - kSlotNotes.begin();
    for (std::size_t k = 0; k < kNotesChecked; ++k)
        EXPECT_EQ(first[static_cast<std::ptrdiff_t>(k)], kSlotNotes[(start + k) % kSlotNotes.size()]) << "note " << k;
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
