/*
 * Checks the SysEx File module and its message splitter. forEachSysExMessage passes each F0..F7
 * run of a byte buffer to a callback. An instance watches its Strobe for a rise while Safety is
 * high, then asks the observer through afterTick for work to run outside the tick. That work runs
 * under the engine mutex: it reads the chosen file and sends its messages. If the clock is
 * running, the work also stops it and restarts it afterwards. The fixture builds a manual engine
 * with loopback ports and catches requests and device errors in a DueCounter.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <mutex>

#include "modules/Catalog.h"
#include "modules/midi/SysExFile.h"
#include "support/LoopbackPorts.h"
#include "support/ManualEngine.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<Bytes>;
using Status = SysExFileInstance::Status;

TEST(SysExFileSplit, EachF0UpToTheNextF7IsOneMessage) {
    struct Case {
        Bytes file;
        Messages messages;
    };
    // Traced: stray bytes between messages are dropped, and a second F0 before any F7 stays inside
    // the first message. An unterminated message is dropped. F0 F7 is kept as a message. A leading
    // F7 is ignored. Input with no F0, or no bytes at all, gives nothing.
    const Case cases[] = {
        {{0xF0, 0x41, 0x10, 0xF7, 0x33, 0xF0, 0x7E, 0xF7}, {{0xF0, 0x41, 0x10, 0xF7}, {0xF0, 0x7E, 0xF7}}},
        {{0xF0, 0x01, 0xF0, 0x02, 0xF7}, {{0xF0, 0x01, 0xF0, 0x02, 0xF7}}},
        {{0xF0, 0x01, 0x02, 0x03}, {}},
        {{0xF0, 0xF7}, {{0xF0, 0xF7}}},
        {{0xF7, 0x01, 0xF0, 0x05, 0xF7, 0xF7, 0xF0, 0x06}, {{0xF0, 0x05, 0xF7}}},
        {{0x01, 0x02}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Messages found;
        forEachSysExMessage(c.file, [&](std::span<const std::uint8_t> m) { found.emplace_back(m.begin(), m.end()); });
        EXPECT_EQ(found, c.messages) << testing::PrintToString(c.file);
    }
}

// Counts every afterTick request and keeps only the latest, which sendDue later runs; device
// errors keep only their descriptions.
struct DueCounter final : EngineObserver {
    int due = 0;
    AfterTick request;
    std::vector<std::string> errors;
    void afterTick(AfterTick asked) override {
        ++due;
        request = asked;
    }
    void midiDeviceError(std::string_view, std::string_view description) override { errors.emplace_back(description); }
};

// An engine on a manual clock with four in-memory ports, whose first device is also MIDI input 0; a SysEx
// File whose Strobe is Val-1 and whose Safety is Val-2.
struct SysExFileTest : ::testing::Test {
    test::ManualEngine clocked;
    Engine& engine = clocked.engine;
    DueCounter observer;
    test::LevelType& values = test::installOverBuilt<test::LevelType>(engine, TypeId::Value);
    LoopbackMidiBackend& backend = test::openLoopbackOutputs(engine);
    SysExFileInstance* file = nullptr;
    QTemporaryDir dir;

    SysExFileTest() {
        engine.setObserver(&observer);
        test::MapSettings inputs;
        inputs.values = {{"MidiInPort0", "Out 0"}};
        // Input 0 is mapped to the first loopback output, "Out 0", so input 0 is also the first
        // device.
        engine.midiIn.ListMidiInDevices(&inputs);
        engine.timers.SnapshotCount = 1;
        values.Create();
        values.Create();
        files().Create();
        file = files().at(0);
        file->connectInput(SysExFileInstance::kStrobe, position("Val-1"));
        file->connectInput(SysExFileInstance::kSafety, position("Val-2"));
        // Safety (Val-2) is high by default; tests that need it low set it themselves.
        level(1, 127);
    }

    SysExFile& files() { return dynamic_cast<SysExFile&>(*engine.type(TypeId::SysExFile)); }
    std::int16_t position(const char* name) { return static_cast<std::int16_t>(engine.modLists.findSorted(name)); }
    void level(int k, std::uint8_t v) { values.at(k)->level = v; }

    // Writes the bytes into the temporary directory and returns the full path for choose.
    std::string writeFile(const char* name, const Bytes& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }
    // The file's title passed to chooseFile is the path's last component.
    void choose(const std::string& path) { file->chooseFile(path, QFileInfo(QString::fromStdString(path)).fileName().toStdString()); }

    // The Strobe at 0 for one update, then up: the update that sees it rise asks for the send.
    void strobe() {
        level(0, 0);
        engine.modLists.ClockTick();
        level(0, 127);
        engine.modLists.ClockTick();
    }
    // What the window side does once the tick has returned: the work the tick asked for, if any.
    void sendDue() {
        std::lock_guard lock(engine.mutex);
        // The stored request is not cleared here, so a second call runs the same work again; at
        // most one request is kept.
        if (observer.request.run) observer.request.run(engine, observer.request.payload);
    }
    Messages sysex(int port = 0) {
        Messages m;
        // Only messages starting with 0xF0 are kept, so clock and transport bytes on the same port
        // are filtered out.
        for (const MidiMessage& message : backend.sentMessages(test::outName(port)))
            if (message.bytes.front() == 0xF0) m.push_back(message.bytes);
        return m;
    }
};

TEST_F(SysExFileTest, ARiseWithSafetyAsksOnceAndTheFileGoesOutAfterTheTick) {
    choose(writeFile("two.syx", {0xF0, 0x41, 0x10, 0xF7, 0x33, 0xF0, 0x7E, 0xF7}));
    EXPECT_EQ(file->Shown, Status::Chosen);
    strobe();
    EXPECT_EQ(observer.due, 1);
    EXPECT_EQ(sysex(), Messages{});  // nothing inside the tick
    // A third tick with the Strobe still high is not a new rise, so the count stays at 1.
    engine.modLists.ClockTick();
    EXPECT_EQ(observer.due, 1);

    sendDue();
    EXPECT_EQ(sysex(), (Messages{{0xF0, 0x41, 0x10, 0xF7}, {0xF0, 0x7E, 0xF7}}));
    EXPECT_EQ(file->Shown, Status::Sent);
    EXPECT_EQ(file->MessagesSent, 2);
    EXPECT_FALSE(file->SendDue);
    // Running the work again sends nothing more, because SendDue was cleared by the first send.
    sendDue();
    EXPECT_EQ(sysex().size(), 2u);
}

TEST_F(SysExFileTest, ARiseWithoutSafetyIsUsedUpAndTriggersOffSendNothing) {
    choose(writeFile("one.syx", {0xF0, 0x01, 0xF7}));
    // A rise with Safety low shows Safe and uses up the rise. Raising Safety while the Strobe
    // stays high asks nothing, and with TriggersOff set a new rise also asks nothing.
    level(1, 0);
    strobe();
    EXPECT_EQ(file->Shown, Status::Safe);
    level(1, 127);
    engine.modLists.ClockTick();
    EXPECT_EQ(observer.due, 0);

    engine.timers.TriggersOff = true;
    strobe();
    EXPECT_EQ(observer.due, 0);
    EXPECT_EQ(file->Shown, Status::Safe);
    engine.timers.TriggersOff = false;
    strobe();
    EXPECT_EQ(observer.due, 1);
}

TEST_F(SysExFileTest, OnlyARegularFileWithinTheLimitIsReadAndNoFileSendsNothing) {
    // With no file chosen, the send counts as Sent with zero messages.
    strobe();
    sendDue();
    EXPECT_EQ(file->Shown, Status::Sent);
    EXPECT_EQ(file->MessagesSent, 0);

    // A file one byte over kMaxFileBytes, a missing path and a directory all show Unreadable, and
    // none of them sends anything.
    Bytes big(SysExFileInstance::kMaxFileBytes + 1, 0x01);
    big.front() = 0xF0;
    big.back() = 0xF7;
    for (const std::string& path : {dir.filePath(QStringLiteral("missing.syx")).toStdString(), dir.path().toStdString(),
                                    writeFile("big.syx", big)}) {
        choose(path);
        strobe();
        sendDue();
        EXPECT_EQ(file->Shown, Status::Unreadable) << path;
    }
    EXPECT_EQ(sysex(), Messages{});
}

TEST_F(SysExFileTest, TheSendStopsARunningClockAndRestartsItFromZeroWithTheInputsOpen) {
    choose(writeFile("one.syx", {0xF0, 0x01, 0xF7}));
    // SyncMaster is on and the timers are started, so the clock is running when the rise on the
    // fourth manual tick asks for the send.
    engine.midiOut.SyncMaster = true;
    {
        std::lock_guard lock(engine.mutex);
        engine.clock.Initialize_Timers();
    }
    clocked.ticks(2);
    level(0, 0);
    clocked.ticks(1);
    level(0, 127);
    clocked.ticks(1);
    ASSERT_EQ(observer.due, 1);
    backend.clearSent(test::outName(0));

    sendDue();
    std::vector<std::uint8_t> firstBytes;
    for (const MidiMessage& m : backend.sentMessages(test::outName(0))) firstBytes.push_back(m.bytes.front());
    // The stop tick's clock byte, the file, then the restart from zero.
    EXPECT_EQ(firstBytes, (std::vector<std::uint8_t>{0xF8, 0xF0, 0xF4}));
    // After the send, the clock is running again and input 0 is open, and the next tick puts more
    // bytes on port 0.
    EXPECT_TRUE(engine.clock.started());
    EXPECT_TRUE(engine.midiIn.InputOpen[0]);
    const std::size_t before = backend.sentMessages(test::outName(0)).size();
    clocked.ticks(1);
    EXPECT_GT(backend.sentMessages(test::outName(0)).size(), before);
}

TEST_F(SysExFileTest, AStoppedClockStaysStopped) {
    choose(writeFile("one.syx", {0xF0, 0x01, 0xF7}));
    engine.midiOut.SyncMaster = true;
    strobe();
    sendDue();
    EXPECT_EQ(sysex().size(), 1u);
    EXPECT_FALSE(engine.clock.started());
    // Without a started clock, the file's single message is the only thing sent.
    EXPECT_EQ(backend.sentMessages(test::outName(0)).size(), 1u);  // no restart byte
}

TEST_F(SysExFileTest, AnInstanceDeletedBeforeItsSendSendsNothing) {
    choose(writeFile("one.syx", {0xF0, 0x01, 0xF7}));
    strobe();
    // Unload runs between the request and the work, and the late work sends nothing.
    files().Unload(file->mID);
    sendDue();
    EXPECT_EQ(sysex(), Messages{});
}

TEST_F(SysExFileTest, AFailingPortIsReportedAndEveryMessageCounts) {
    choose(writeFile("two.syx", {0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7}));
    // Both messages are counted although every send fails; a single device error is reported and
    // output port 0 ends up closed.
    backend.failSends(test::outName(0), true);
    strobe();
    sendDue();
    EXPECT_EQ(file->MessagesSent, 2);
    ASSERT_EQ(observer.errors.size(), 1u);
    EXPECT_FALSE(engine.midiOut.isOpen(0));
}

TEST_F(SysExFileTest, TheFileAndThePortAreSavedWithTheRecordAndChoosingOneMarksThePatchChanged) {
    // The path is only stored, not read, so it need not exist. Choosing it sets ChangedSinceSave
    // and fills FileName and FileTitle, and cyclePort moves ModNum to 1.
    engine.utilities.SetModified(false);
    choose("/data/dumps/bank.syx");
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    const SysExFileRecord& r = files().Recs[file->mID];
    EXPECT_EQ(r.FileName, "/data/dumps/bank.syx");
    EXPECT_EQ(r.FileTitle, "bank.syx");
    file->cyclePort();
    EXPECT_EQ(r.ModNum, 1);
}

}  // namespace
}  // namespace veltmark
