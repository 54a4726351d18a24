// Knob and slider sequencers on a played line: a Clock steps a Counter, the count picks the stage of a
// Knob8 or a Slide8, and a Key Out clocked by the Clock plays it. The patch is written by the program,
// loaded into an engine on the real clock thread and played through JACK to the test's client.
#include <algorithm>
#include <set>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/knobs/KnobSeq.h"
#include "modules/sliders/Slide.h"

namespace veltmark {
namespace {

using namespace test;

constexpr std::size_t kNotesChecked = 16;  // two rounds of eight stages

struct SequencerNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    // Plays the patch and gives the notes it played, in order.
    std::vector<int> play(PatchMaker& patch, const char* sequencer) {
        patch.keyOut("Clock-1", sequencer);
        patch.engine.modLists.PatchStoreAll();  // what the sequencer holds now is what the file keeps
        playTicked(patch.save(dir, "sequencer.vmp"));
        if (HasFatalFailure()) return {};
        EXPECT_TRUE(waitUntil([&] { return client.noteOns().size() >= kNotesChecked; }, kArrivalLimit));
        stopClock();
        std::vector<int> notes;
        for (const TestClient::Arrival& a : client.noteOns()) notes.push_back(a.bytes[1]);
        return notes;
    }
};

// Every note is one of the knobs' values, and each knob is heard.
TEST_F(SequencerNotesEndToEndTest, AKnob8PlaysItsKnobValues) {
    constexpr std::uint8_t kScale[8] = {60, 62, 64, 65, 67, 69, 71, 72};
    PatchMaker patch;
    patch.clock("~   6");
    patch.counter("~   7");
    auto& knobs = patch.add<KnobSeq<8>>(TypeId::Knob8);
    // Set as a user turns them: Ctrl+Shift takes the value at the mouse's angle.
    for (int k = 0; k < 8; ++k) knobs.pressKnob(k, knobs::kLeftButton, knobs::kShiftKey | knobs::kCtrlKey, kScale[k]);
    knobs.releaseKnob();
    knobs.connectInput(0, patch.position("Countr-1"));
    const std::vector<int> notes = play(patch, "Knob08-1");
    ASSERT_GE(notes.size(), kNotesChecked);
    const std::set<int> scale(std::begin(kScale), std::end(kScale));
    for (int note : notes) EXPECT_TRUE(scale.contains(note)) << note;
    EXPECT_EQ(std::set<int>(notes.begin(), notes.end()), scale);
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

// A Slide8 holding 60..67 under a scale limit of 64 plays 60..64, the upper stages at the limit.
TEST_F(SequencerNotesEndToEndTest, ASlide8PlaysItsStagesUnderItsScaleLimit) {
    PatchMaker patch;
    patch.clock("~   6");
    patch.counter("~   7");
    auto& slide = patch.add<Slide<8>>(TypeId::Slide8);
    for (int k = 0; k < 8; ++k) slide.StageValues[k] = static_cast<std::uint8_t>(60 + k);
    slide.ScaleLimit = 64;
    slide.connectInput(0, patch.position("Countr-1"));
    const std::vector<int> notes = play(patch, "Slide8-1");
    ASSERT_GE(notes.size(), kNotesChecked);
    EXPECT_EQ(std::set<int>(notes.begin(), notes.end()), (std::set<int>{60, 61, 62, 63, 64}));
    EXPECT_GE(std::count(notes.begin(), notes.end(), 64), 6) << "stages 4..7 play at the limit";
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
