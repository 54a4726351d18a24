// A user function in a played line: a Clock steps a Counter through the stages of a Step16, a UFV whose slot puts out In1 + 12 transposes
// it, and a Key Out clocked by the Clock plays the result. The patch is written by the program, loaded into
// an engine on the real clock thread and played through JACK to the test's client.
#include <algorithm>
#include <mutex>
#include <string>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/steps/Step.h"
#include "userfunc/modules/UFV.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kStages = 16;
constexpr std::size_t kNotesChecked = 12;
int stageValue(int k) { return 40 + 2 * k; }

struct UserFuncNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;
};

TEST_F(UserFuncNotesEndToEndTest, AUFVTransposesTheStepsItIsFed) {
    PatchMaker patch;
    patch.clock("~   6");
    patch.counter("~  15");
    auto& step = patch.add<Step<16>>(TypeId::Step16);
    for (int k = 0; k < kStages; ++k) step.setStageValue(k, std::to_string(stageValue(k)));
    step.connectInput(0, patch.position("Countr-1"));
    auto& ufv = patch.add<userfunc::UFV>(TypeId::UCalc4);
    ufv.connectInput(0, patch.position("Step16-1"));
    patch.keyOut("Clock-1", "UFV-01");
    patch.engine.modLists.PatchStoreAll();
    const std::string file = patch.save(dir, "transpose.vmp");

    {
        std::lock_guard lock(engine.mutex);
        userfunc::UserFunctions& uf = engine.state<userfunc::UserFunctions>();
        uf.RegisterFormulaLibrary();
        uf.SlotExpr[0] = uf.parser.ucParse("fnEval(out(in1+12))");
        ASSERT_NE(uf.SlotExpr[0], 0);
    }
    playTicked(file);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> notes = collectNotes(kNotesChecked);
    ASSERT_GE(notes.size(), kNotesChecked);

    // Each note is a stage + 12, the stages in order from wherever the stream joined them.
    const int first = (notes[0] - 12 - stageValue(0)) / 2;
    ASSERT_TRUE(first >= 0 && first < kStages && stageValue(first) + 12 == notes[0]) << notes[0];
    for (std::size_t k = 0; k < kNotesChecked; ++k)
        EXPECT_EQ(notes[k], stageValue((first + static_cast<int>(k)) % kStages) + 12) << "note " << k;
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
