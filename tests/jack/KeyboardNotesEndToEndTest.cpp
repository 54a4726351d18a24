// The on-screen keyboard plays through JACK: a Keyboard with its release gate ticked gives a Key Out its
// note, and a Num2G on the Keyboard gives it its clock, so a key press sounds the key and the release ends
// it. The patch is written by the program, loaded into an engine on the real clock thread and played
// through JACK to the test's client; the presses come as the panel hands them on.
#include <algorithm>

#include "jack/JackFixture.h"
#include "jack/PatchMaker.h"
#include "modules/logic/LogiNE0.h"
#include "modules/values/Keybd.h"

namespace veltmark {
namespace {

using namespace test;

struct KeyboardNotesEndToEndTest : JackFixture {
    QTemporaryDir dir;

    template <class F>
    void withKeyboard(F&& f) {
        std::lock_guard lock(engine.mutex);
        f(*dynamic_cast<Keybd&>(*engine.type(TypeId::Keybd)).at(0));
    }
    static bool isNoteOff(const Bytes& b, int note) {
        return b.size() == 3 && b[1] == note && ((b[0] & 0xF0) == 0x80 || ((b[0] & 0xF0) == 0x90 && b[2] == 0));
    }
};

TEST_F(KeyboardNotesEndToEndTest, AKeyPressSoundsItsNoteAndTheReleaseEndsIt) {
    PatchMaker patch;
    auto& keybd = patch.add<Keybd>(TypeId::Keybd);
    keybd.setOctave(2);
    keybd.setGate(true);
    auto& gate = patch.add<LogiNE0>(TypeId::LogiNE0);
    gate.connectInput(0, patch.position("Keybd-1"));
    patch.keyOut("Num2G-1", "Keybd-1");
    patch.engine.modLists.PatchStoreAll();
    playTicked(patch.save(dir, "keyboard.vmp"));
    ASSERT_FALSE(HasFatalFailure());

    withKeyboard([](KeybdInstance& k) { k.press(0, 500); });
    EXPECT_TRUE(waitUntil([&] { return !client.noteOns().empty(); }, kArrivalLimit));
    withKeyboard([](KeybdInstance& k) { k.release(); });
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::vector<Bytes> got = client.received();
            return std::any_of(got.begin(), got.end(), [](const Bytes& b) { return isNoteOff(b, 24); });
        },
        kArrivalLimit));
    stopClock();

    const std::vector<TestClient::Arrival> ons = client.noteOns();
    ASSERT_EQ(ons.size(), 1u);
    EXPECT_EQ(ons[0].bytes[1], 24);
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
