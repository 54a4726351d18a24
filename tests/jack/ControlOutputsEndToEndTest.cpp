// The control outputs through a real JACK server: a Ctrl Change Out and a SysEx Out in an engine whose MIDI
// goes through RtMidi, updated tick by tick; the test's JACK client checks every byte that arrives.
#include <mutex>

#include "engine/SystemSources.h"
#include "jack/JackFixture.h"
#include "modules/Catalog.h"
#include "modules/midi/MIDICtrl.h"
#include "modules/midi/SysEx.h"
#include "modules/values/Button.h"
#include "modules/values/Value.h"

namespace veltmark {
namespace {

using namespace test;

struct ControlOutputsEndToEndTest : JackFixture {
    std::int16_t constant(int n) {
        return static_cast<std::int16_t>(engine.modLists.findSorted(systemSourceName(Source::Constant0 + n)));
    }
    std::int16_t fixed(std::int16_t source) {
        return static_cast<std::int16_t>(engine.modLists.findSorted(systemSourceName(source)));
    }
    // Every type installed and output port 0 on the test's client, carrying.
    void openOutput() {
        {
            std::lock_guard lock(engine.mutex);
            installModuleTypes(engine);
            settings.values = {{"MidiOutPort0", "JACK: vmtest:in"}};
            engine.midiOut.ListMidiOutDevices(&settings);
            ASSERT_TRUE(engine.midiOut.isOpen(0)) << (observer.errors.empty() ? "" : observer.errors[0]);
        }
        ASSERT_TRUE(outputCarries());
    }
};

TEST_F(ControlOutputsEndToEndTest, ControlChangesAndATableSysExArriveByteForByte) {
    openOutput();
    ASSERT_FALSE(HasFatalFailure());

    {
        std::lock_guard lock(engine.mutex);
        auto& ctrls = dynamic_cast<MIDICtrl&>(*engine.type(TypeId::MIDICtrl));
        ctrls.Create();
        MIDICtrlInstance& ctrl = *ctrls.at(0);
        ctrl.out.setSlot(4);
        ctrl.setNumber(7);
        ctrl.connectInput(0, constant(100));

        auto& sysexes = dynamic_cast<SysEx&>(*engine.type(TypeId::SysEx));
        sysexes.Create();
        SysExInstance& sysex = *sysexes.at(0);
        const std::uint8_t table[] = {0x7E, 0x7F, 0x09, 0x01, 0x55};
        for (int k = 0; k < 5; ++k) engine.tables.Tables.value(5, k) = table[k];
        sysex.connectInput(SysExInstance::kTable, constant(5));
        sysex.connectInput(SysExInstance::kLength, constant(3));
        engine.timers.ResetPending = false;

        engine.modLists.ClockTick();
        ctrl.connectInput(0, constant(20));
        sysex.connectInput(SysExInstance::kStrobe, fixed(Source::On));
        engine.modLists.ClockTick();
        engine.modLists.ClockTick();
    }
    const std::vector<Bytes> expected = {{0xB4, 7, 100}, {0xB4, 7, 20}, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}};
    EXPECT_TRUE(waitUntil([&] { return client.received().size() >= expected.size(); }, kArrivalLimit));
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(client.received(), expected);
    EXPECT_TRUE(observer.errors.empty());
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

// The sources a user plays live: a click on a Button and a Value's knob turned to 100 each reach a Ctrl Change
// Out, on channels 1 and 2.
TEST_F(ControlOutputsEndToEndTest, AButtonClickAndAValueKnobArriveAsControllers) {
    openOutput();
    ASSERT_FALSE(HasFatalFailure());

    {
        std::lock_guard lock(engine.mutex);
        auto& buttons = dynamic_cast<Button&>(*engine.type(TypeId::Button));
        buttons.Create();
        auto& values = dynamic_cast<Value&>(*engine.type(TypeId::Value));
        values.Create();
        auto& ctrls = dynamic_cast<MIDICtrl&>(*engine.type(TypeId::MIDICtrl));
        const char* sources[] = {"Button-1", "Val-1"};
        for (int k = 0; k < 2; ++k) {
            ctrls.Create();
            MIDICtrlInstance& ctrl = *ctrls.at(k);
            ctrl.out.setSlot(k);
            ctrl.setNumber(7);
            const int source = engine.modLists.findSorted(sources[k]);
            ASSERT_GE(source, 0) << sources[k];
            ctrl.connectInput(0, static_cast<std::int16_t>(source));
        }
        engine.timers.ResetPending = false;
        engine.modLists.ClockTick();  // both sources at 0: nothing to send

        buttons.at(0)->click();
        values.at(0)->SetKnob(100);
        engine.modLists.ClockTick();
    }
    const std::vector<Bytes> expected = {{0xB0, 7, 127}, {0xB1, 7, 100}};
    EXPECT_TRUE(waitUntil([&] { return client.received().size() >= expected.size(); }, kArrivalLimit));
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(client.received(), expected);
    EXPECT_TRUE(observer.errors.empty());
    if (HasFailure()) ADD_FAILURE() << "JACK server log:\n" << serverLog();
}

}  // namespace
}  // namespace veltmark
