// A user function reading an Image's picture: a Counter walks a UFV's In1 along the top row of a fixed
// picture, the UFV's slot puts out half the red of the pixel there, and a Key Out clocked by the Clock
// plays it. The patch is written by the program, loaded into an engine on the real clock thread and
// played through JACK to the test's client.
#include <mutex>
#include <string>
#include <vector>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/fractals/Colorx.h"
#include "modules/fractals/FractalsCatalog.h"
#include "userfunc/modules/UFV.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kColumns = 16;  // the Counter counts 0..15
constexpr std::size_t kNotesChecked = 12;

// Column x of the top row: red 80 + 8x, with green and blue that a wrong split would show.
std::int32_t columnColour(int x) { return (80 + 8 * x) + 256 * (8 * x) + 65536 * 248; }
int columnNote(int x) { return (80 + 8 * x) / 2; }

struct UserFuncPixelNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;
};

TEST_F(UserFuncPixelNotesEndToEndTest, AUFVPlaysTheRedOfTheImagePixelsItWalks) {
    PatchMaker patch;
    patch.clock("~   6");
    patch.counter("~  15");
    auto& image = patch.add<Imagex>(TypeId::Imagex);
    for (int x = 0; x < kColumns; ++x) image.rec().Pixels[x] = RgbTo15(columnColour(x));
    image.rec().HasPicture = -1;
    auto& ufv = patch.add<userfunc::UFV>(TypeId::UCalc4);
    ufv.connectInput(0, patch.position("Countr-1"));
    patch.keyOut("Clock-1", "UFV-01");
    patch.engine.modLists.PatchStoreAll();
    const std::string file = patch.save(dir, "pixels.vmp");

    {
        std::lock_guard lock(engine.mutex);
        userfunc::UserFunctions& uf = engine.state<userfunc::UserFunctions>();
        uf.RegisterFormulaLibrary();
        uf.SlotExpr[0] = uf.parser.ucParse("fnEval(out(pRed(RPix(0, in1, 0))/2))");
        ASSERT_NE(uf.SlotExpr[0], 0);
    }
    playTicked(file);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> notes = collectNotes(kNotesChecked);
    ASSERT_GE(notes.size(), kNotesChecked) << "JACK server log:\n" << serverLog();

    // Each note is a column's red halved, the columns in order from wherever the stream joined them; a
    // loaded server may lose a note now and then, so one column may be skipped between two notes.
    int column = -1;
    for (std::size_t k = 0; k < kNotesChecked; ++k) {
        const int at = (notes[k] - columnNote(0)) / 4;
        ASSERT_TRUE(at >= 0 && at < kColumns && columnNote(at) == notes[k]) << "note " << k << ": " << notes[k];
        const int step = (at - column + kColumns) % kColumns;
        if (column >= 0) {
            EXPECT_TRUE(step == 1 || step == 2) << "note " << k << ": column " << at << " after " << column;
        }
        column = at;
    }
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
