// MIDI sent by a user function through a real JACK server: a UFV whose slot sends a controller and an NRPN
// on port 1, updated for one tick; the test's JACK client checks every byte that arrives.
#include <mutex>

#include "jack/JackFixture.h"
#include "modules/Catalog.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/modules/UFV.h"

namespace veltmark {
namespace {

using namespace test;

struct UserFuncMidiEndToEndTest : JackFixture {
    // Port 1 reaches the client: a probe sent there arrives (and is then forgotten).
    bool portOneCarries() {
        const bool carries = waitUntil(
            [&] {
                {
                    std::lock_guard lock(engine.mutex);
                    engine.midiOut.SendMIDI(1, 0xB0, 0x77, 0, 0);
                }
                return client.inConnected() && client.settle() && !client.received().empty();
            },
            kArrivalLimit);
        client.clearReceived();
        return carries;
    }
};

TEST_F(UserFuncMidiEndToEndTest, AControllerAndAnNRPNFromAUFVArriveByteForByte) {
    {
        std::lock_guard lock(engine.mutex);
        installModuleTypes(engine);
        settings.values = {{"MidiOutPort1", "JACK: vmtest:in"}};
        engine.midiOut.ListMidiOutDevices(&settings);
        ASSERT_TRUE(engine.midiOut.isOpen(1)) << (observer.errors.empty() ? "" : observer.errors[0]);
    }
    ASSERT_TRUE(portOneCarries());

    {
        std::lock_guard lock(engine.mutex);
        userfunc::UserFunctions& uf = engine.state<userfunc::UserFunctions>();
        uf.RegisterFormulaLibrary();
        uf.SlotExpr[0] = uf.parser.ucParse("fnEval(MIDICtrl(1, 2, 7, 100), NRPNOut(1, 2, 1, 2, 64, 5))");
        ASSERT_NE(uf.SlotExpr[0], 0) << uf.parser.GetParserErrorText();
        dynamic_cast<userfunc::UFV&>(*engine.type(TypeId::UCalc4)).Create();
        engine.timers.ResetPending = false;
        engine.modLists.ClockTick();
    }
    const std::vector<Bytes> expected = {
        {0xB2, 7, 100}, {0xB2, 99, 1}, {0xB2, 98, 2}, {0xB2, 6, 64}, {0xB2, 38, 5},
    };
    EXPECT_TRUE(waitUntil([&] { return client.received().size() >= expected.size(); }, kArrivalLimit));
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(client.received(), expected);
    EXPECT_TRUE(observer.errors.empty());
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
