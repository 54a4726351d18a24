/*
 * Checks what a MIDIChan instance sends on its channel by comparing the messages collected after a
 * tick with expected MIDI bytes. A new instance, and each tick while a reset is pending, sends one
 * set in a fixed order: bank select as controllers 0 and 32, channel pressure, volume 7, breath 2,
 * foot 4, expression 11 and portamento time 5. After that, a tick sends only the values whose
 * input changed. The chosen bank is also kept per channel slot in ChannelBank. The BankMSB flag
 * turns bank select into controller 0 alone, and clearing the patch resets ChannelBank.
 */
#include "modules/midi/MIDIChan.h"
#include "support/MidiModuleFixture.h"
#include "support/RecordBytes.h"

namespace veltmark {
namespace {

using test::Messages;
using Input = MIDIChanInstance::Input;

struct ChanOutTest : test::MidiModuleFixture {
    MIDIChan& chans = type<MIDIChan>(TypeId::MIDIChan);
    MIDIChanInstance& chan = create<MIDIChan>(TypeId::MIDIChan);

    // Runs the first tick and drops its messages, so later checks see only what follows the
    // initial set.
    void introduced() {
        tick();
        sent();
    }
};

TEST_F(ChanOutTest, ANewInstanceSendsAllEightMessagesOnce) {
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 0, 0},
                                    {0xB0, 32, 0},
                                    {0xD0, 0},
                                    {0xB0, 7, 127},
                                    {0xB0, 2, 0},
                                    {0xB0, 4, 0},
                                    {0xB0, 11, 127},
                                    {0xB0, 5, 0}}));
    // Nothing changed, so the second tick sends nothing.
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(ChanOutTest, ABankSelectsAsTwoControllersOrAsControllerZeroWithSbBanks) {
    engine.utilities.BankNames[5] = "Strings.txt";
    chan.connectInput(Input::kBank, val(0));
    introduced();
    level(0, 5);
    // Bank 5 goes out as controller 0 = 0 and controller 32 = 5.
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 0, 0}, {0xB0, 32, 5}}));
    EXPECT_EQ(engine.utilities.ChannelBank[0], 5);
    EXPECT_EQ(chan.ShownBank, 5);

    engine.timers.SysFlags |= SysFlag::BankMSB;
    level(0, 6);
    // With BankMSB set, bank 6 goes out as controller 0 alone.
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 0, 6}}));
    EXPECT_EQ(engine.utilities.ChannelBank[0], 6);
}

TEST_F(ChanOutTest, PortamentoSwitchesOnBeforeATimeAndOffAfterTimeZero) {
    chan.connectInput(Input::kPortamento, val(0));
    introduced();
    level(0, 40);
    // Leaving time 0 sends the portamento switch 65 on before the time.
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 65, 127}, {0xB0, 5, 40}}));
    level(0, 60);
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 5, 60}}));
    level(0, 0);
    // Reaching time 0 sends the time first and then the switch off.
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 5, 0}, {0xB0, 65, 0}}));
}

TEST_F(ChanOutTest, AResetResendsEveryValueButTheUnchangedPortamentoSwitch) {
    chan.connectInput(Input::kPortamento, constant(40));
    introduced();
    engine.timers.ResetPending = true;
    // The switch stays on through the reset, so only the eight values are repeated.
    EXPECT_EQ(tickSent(), (Messages{{0xB0, 0, 0},
                                    {0xB0, 32, 0},
                                    {0xD0, 0},
                                    {0xB0, 7, 127},
                                    {0xB0, 2, 0},
                                    {0xB0, 4, 0},
                                    {0xB0, 11, 127},
                                    {0xB0, 5, 40}}));
    engine.timers.ResetPending = false;
}

TEST_F(ChanOutTest, EachControllerFollowsItsInput) {
    introduced();
    chan.connectInput(Input::kAfterTouch, constant(9));
    chan.connectInput(Input::kVolume, constant(90));
    chan.connectInput(Input::kBreath, constant(1));
    chan.connectInput(Input::kFoot, constant(2));
    chan.connectInput(Input::kExpression, constant(3));
    // All five inputs change at once and go out in the set's fixed order within one tick.
    EXPECT_EQ(tickSent(), (Messages{{0xD0, 9}, {0xB0, 7, 90}, {0xB0, 2, 1}, {0xB0, 4, 2}, {0xB0, 11, 3}}));
}

TEST_F(ChanOutTest, TwoInstancesOnOneSlotEachSendTheirOwnAndTheLastBankStays) {
    MIDIChanInstance& other = create<MIDIChan>(TypeId::MIDIChan);
    other.out.setSlot(0);
    chan.connectInput(Input::kBank, constant(4));
    other.connectInput(Input::kBank, constant(8));
    tick();
    EXPECT_EQ(engine.utilities.ChannelBank[0], 8);
    // Each instance sends its own set of eight, 16 in all, and ChannelBank keeps the bank of the
    // one sent later.
    EXPECT_EQ(sent().size(), 16u);
}

TEST_F(ChanOutTest, ADisabledInstanceSendsNothingAndDoesNotMakeUpAMissedReset) {
    introduced();
    chans.SetEnabled(chan.mID, false);
    engine.timers.ResetPending = true;
    EXPECT_EQ(tickSent(), Messages{});
    engine.timers.ResetPending = false;
    chans.SetEnabled(chan.mID, true);
    // The reset came while the instance was off, so nothing is sent once it is back on.
    EXPECT_EQ(tickSent(), Messages{});
}

TEST_F(ChanOutTest, AChosenChannelGetsAllSevenMessages) {
    introduced();
    chan.chooseChannel(33);
    engine.timers.ResetPending = false;
    // After the channel is chosen, the next tick sends the full set there, and nothing is
    // collected under 0.
    EXPECT_EQ(tickSent(2).size(), 8u);
    EXPECT_EQ(sent(0), Messages{});
}

TEST_F(ChanOutTest, ChannelBankIsClearedWithThePatch) {
    chan.connectInput(Input::kBank, constant(4));
    tick();
    lists.ClearPatch();
    EXPECT_EQ(engine.utilities.ChannelBank[0], 0);
}

TEST_F(ChanOutTest, ANewRecordDefaultsVolumeAndExpressionToOn) {
    EXPECT_EQ(test::recordBytes(ChanRecord{}), 3732u);
    ChanRecord& r = chans.Recs[0];
    for (int s : {0, 127}) {
        EXPECT_EQ(r.In.name(Input::kVolume, s), " On (127)");
        EXPECT_EQ(r.In.name(Input::kExpression, s), " On (127)");
        EXPECT_EQ(r.In.pos(Input::kExpression, s), 1);
        EXPECT_EQ(r.In.name(Input::kBank, s), "");
    }
}

}  // namespace
}  // namespace veltmark
