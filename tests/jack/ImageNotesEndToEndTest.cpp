// Image notes through JACK: a Counter walks an Image's X along the top row of a fixed picture, and the
// Image's colour codes play on a Key Out. The patch is written by the program, loaded into an engine on the
// real clock thread, and played through JACK to the test's client.
#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/fractals/Colorx.h"
#include "modules/fractals/FractalsCatalog.h"

namespace veltmark {
namespace {

using namespace test;

constexpr int kNotesChecked = 8;
constexpr int kColumns = 16;  // the Counter counts 0..15

struct ImageNotesEndToEndTest : JackFixture {};

// Column x of the top row: red from bit 3 of x, blue from bits 0-2, so that every column has its own code.
std::int32_t columnColour(int x) { return ((x >> 3) << 5) + 65536 * ((x & 7) << 5); }

// Whether the notes follow the walk from some entry on, one entry per note; a loaded server may lose a
// note now and then, so one entry may be skipped between two notes.
bool followsWalk(const std::vector<int>& notes, const std::vector<int>& walk) {
    for (std::size_t start = 0; start < walk.size(); ++start) {
        std::size_t at = start;
        bool follows = walk[at] == notes[0];
        for (std::size_t k = 1; follows && k < notes.size(); ++k) {
            if (at + 1 < walk.size() && walk[at + 1] == notes[k])
                at += 1;
            else if (at + 2 < walk.size() && walk[at + 2] == notes[k])
                at += 2;
            else
                follows = false;
        }
        if (follows) return true;
    }
    return false;
}

TEST_F(ImageNotesEndToEndTest, ACounterWalkingAnImagesRowPlaysTheColourCodesOfItsPixels) {
    QTemporaryDir dir;
    PatchMaker patch;
    patch.clock("~   6");
    patch.counter("~  15");
    auto& image = patch.add<Imagex>(TypeId::Imagex);
    for (int x = 0; x < kColumns; ++x) image.rec().Pixels[x] = RgbTo15(columnColour(x));
    image.rec().HasPicture = -1;
    image.connectInput(ImagexInstance::kX, patch.position("Countr-1"));
    patch.keyOut("Clock-1", "Image-1");
    playTicked(patch.save(dir, "image.vmp"));
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> notes = collectNotes(kNotesChecked);
    ASSERT_GE(notes.size(), static_cast<std::size_t>(kNotesChecked)) << "JACK server log:\n" << serverLog();
    notes.resize(kNotesChecked);

    std::vector<int> walk;
    for (int lap = 0; lap < 4; ++lap)
        for (int x = 0; x < kColumns; ++x) walk.push_back(ImagexInstance::colourCode(Rgb15To24(RgbTo15(columnColour(x)))));
    EXPECT_TRUE(followsWalk(notes, walk)) << "the notes played are no stretch of the row's codes: "
                                          << ::testing::PrintToString(notes) << "\nJACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
