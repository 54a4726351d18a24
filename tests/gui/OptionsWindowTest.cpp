// The Options window: what it shows after loading, what its controls change, and what it tells the main
// window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "engine/Snapshots.h"
#include "gui/GuiTest.h"
#include "gui/ProgramSettings.h"
#include "gui/ops.h"
#include "platform/LoopbackMidiBackend.h"
#include "support/ManualEngine.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

// ManualEngine is a base, so its engine exists before the members; dir comes before settings so
// the ini file's folder exists when settings opens it, keeping the user's own settings untouched.
struct OptionsWindowTest : ::testing::Test, test::ManualEngine {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat};
    ops window{engine, settings};

    template <class W = QCheckBox>
    W* find(const QString& name) {
        // Widgets are found by object name, port-indexed ones as "chAllNotesOff(0)"; a missing one
        // records a failure naming it and returns nullptr.
        W* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void load(const ProgramSettings& stored = {}, bool largeFonts = false) {
        // Each load() runs Form_Load again on the same window, so widget pointers found earlier
        // stay usable after it.
        window.Form_Load(stored, false, largeFonts);
    }
    template <class F>
    auto locked(F f) {
        // Engine state is read and written only under engine.mutex; returning the lambda's result
        // lets checks be written inline.
        std::lock_guard lock(engine.mutex);
        return f();
    }
};

TEST_F(OptionsWindowTest, AFirstStartShowsTheDefaultsAndStaysHidden) {
    // Empty ProgramSettings stand for a first start: loading shows the defaults and leaves the
    // window hidden.
    load();
    EXPECT_EQ(window.windowTitle(), "Veltmark Options");
    EXPECT_FALSE(window.isVisible());
    for (const char* name : {"chkResetModules", "chkPlayResets", "chkAutoAlign", "chkMINoteOn"})
        EXPECT_TRUE(find(QString::fromLatin1(name))->isChecked()) << name;
    for (const char* name : {"chkXpTempo", "chkHighPriority", "chkMINCtrl", "chkNoFontMsg"})
        EXPECT_FALSE(find(QString::fromLatin1(name))->isChecked()) << name;
    EXPECT_FALSE(find(QStringLiteral("chkNoLastMod"))->isEnabled());
    for (int p = 0; p < kMidiPorts; ++p) {
        EXPECT_TRUE(find(QStringLiteral("chAllNotesOff(%1)").arg(p))->isChecked());
        EXPECT_TRUE(find(QStringLiteral("chResetControls(%1)").arg(p))->isChecked());
        EXPECT_FALSE(find(QStringLiteral("chAllKeysOff(%1)").arg(p))->isChecked());
        EXPECT_EQ(find<QComboBox>(QStringLiteral("cbMIDIOut(%1)").arg(p))->currentText(), "None Selected");
    }
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("bxRanSeed"))->text(), "100");
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("bxWholeDelay"))->text(), "0");
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Option1(0)"))->isChecked());
    // Loading also leaves the engine's clock running.
    EXPECT_TRUE(locked([&] { return engine.timers.ClockRunning; }));
}

TEST_F(OptionsWindowTest, TheFontWarningBoxCountsOnlyOnALargeFontScreenAndTheBitIsKept) {
    ProgramSettings stored;
    // NoFontMsg is stored but the screen is not large-font: the box is disabled and unticked, yet
    // storeOptions still writes the bit back, so it is not lost.
    stored.SysFlags |= SysFlag::NoFontMsg;
    load(stored, false);
    QCheckBox* box = find(QStringLiteral("chkNoFontMsg"));
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    ProgramSettings written;
    window.storeOptions(written);
    EXPECT_TRUE(written.SysFlags & SysFlag::NoFontMsg);

    // Loading again with large fonts enables the same box and shows the stored bit ticked.
    load(stored, true);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());
}

TEST_F(OptionsWindowTest, TickingAnExclusiveTriggerUnticksTheOthersAndTheWordIsWrittenBack) {
    load();
    // chkMINCtrl starts unticked and the click ticks it; ticking chkNrpnLsb then unticks it,
    // because these triggers exclude each other.
    find(QStringLiteral("chkMINCtrl"))->click();
    find(QStringLiteral("chkNrpnLsb"))->click();
    find(QStringLiteral("chActiveSensing(2)"))->click();
    EXPECT_FALSE(find(QStringLiteral("chkMINCtrl"))->isChecked());
    EXPECT_TRUE(find(QStringLiteral("chkNrpnLsb"))->isChecked());
    EXPECT_EQ(locked([&] { return engine.midiIn.TriggerMask(); }), 0x21);

    ProgramSettings written;
    window.storeOptions(written);
    EXPECT_EQ(written.SysFlags, 0x11418u | SysFlag::TrigNrpnLsb);
    // Port 2's word differs from the untouched port 1 only by 0x01, the Active Sensing box ticked
    // on port 2.
    EXPECT_EQ(written.MIDIFlags[2], 0x15u);
    EXPECT_EQ(written.MIDIFlags[1], 0x14u);
}

TEST_F(OptionsWindowTest, ExpandedTempoSetsTheTempoControlsLimit) {
    // The spy exists before load, because loading with ExpandedTempo stored emits
    // tempoLimitChanged itself.
    QSignalSpy limits(&window, &ops::tempoLimitChanged);
    ProgramSettings stored;
    stored.SysFlags |= SysFlag::ExpandedTempo;
    load(stored);
    ASSERT_EQ(limits.size(), 1);
    EXPECT_EQ(limits[0], (QVariantList{1000, 120}));
    // A tempo of 300 is above the 254 limit that unticking the box restores, so the engine's tempo
    // is clamped to 254 and the signal reports 254 twice.
    locked([&] { engine.timers.Tempo = 300; });
    find(QStringLiteral("chkXpTempo"))->click();
    ASSERT_EQ(limits.size(), 2);
    EXPECT_EQ(limits[1], (QVariantList{254, 254}));
    EXPECT_EQ(locked([&] { return engine.timers.Tempo; }), 254);
}

TEST_F(OptionsWindowTest, LockBoxesHoldEachOtherAndTellTheMainWindowOfThePageLock) {
    load();
    QSignalSpy pageLock(&window, &ops::pageChangeLocked);
    QCheckBox* pageHide = find(QStringLiteral("chkPageHide"));
    QCheckBox* lockModules = find(QStringLiteral("chkLockModules"));
    QCheckBox* lockPageHide = find(QStringLiteral("chkLockPageHide"));
    // Ticking page hide and then its lock disables the page hide box, leaves the module lock free,
    // and emits pageChangeLocked(true) once.
    pageHide->click();
    lockPageHide->click();
    EXPECT_FALSE(pageHide->isEnabled());
    EXPECT_TRUE(lockModules->isEnabled());
    ASSERT_EQ(pageLock.size(), 1);
    EXPECT_TRUE(pageLock[0][0].toBool());

    // Another author's patch locks everything; the window shows it once the reader lets go of the engine.
    locked([&] {
        // The patch's locks are applied while engine.mutex is held; the window's widgets change
        // only after processEvents lets its update run.
        engine.settings.locks = PageLocks{false, true, true, false};
        window.patchSettingsApplied();
    });
    QApplication::processEvents();
    // The patch clears page hide, ticks the module lock, disables both lock boxes, sets
    // LockModules in the engine, and emits pageChangeLocked(false).
    EXPECT_FALSE(pageHide->isChecked());
    EXPECT_TRUE(lockModules->isChecked());
    EXPECT_FALSE(lockModules->isEnabled());
    EXPECT_FALSE(lockPageHide->isEnabled());
    EXPECT_TRUE(locked([&] { return engine.xtras.LockModules; }));
    ASSERT_EQ(pageLock.size(), 2);
    EXPECT_FALSE(pageLock[1][0].toBool());

    // clearPageLocks unticks the module lock and re-enables the page-hide lock.
    window.clearPageLocks();
    EXPECT_FALSE(lockModules->isChecked());
    EXPECT_TRUE(lockPageHide->isEnabled());
}

TEST_F(OptionsWindowTest, TypedNumbersAreTakenAsTheUserTypesOrLeavesTheBox) {
    load();
    QLineEdit* seed = find<QLineEdit>(QStringLiteral("bxRanSeed"));
    seed->clear();
    // The seed is taken while typing; "3.5" rounds to 4.
    QTest::keyClicks(seed, QStringLiteral("3.5"));
    EXPECT_EQ(locked([&] { return engine.timers.RanSeed; }), 4);
    // The box holds at most four characters, so only the "x" of "xy" fits, and text that is not a
    // number leaves the seed at 4.
    QTest::keyClicks(seed, QStringLiteral("xy"));
    EXPECT_EQ(seed->text(), "3.5x");  // at most four characters
    EXPECT_EQ(locked([&] { return engine.timers.RanSeed; }), 4);

    QLineEdit* latency = find<QLineEdit>(QStringLiteral("txLatency"));
    // Latency is applied when editing finishes, clamped to 1000.
    latency->setText(QStringLiteral("5000"));
    emit latency->editingFinished();
    EXPECT_EQ(latency->text(), "1000");
    QLineEdit* clockA = find<QLineEdit>(QStringLiteral("txAbsClk(0)"));
    clockA->setText(QStringLiteral("250"));
    emit clockA->editingFinished();
    // Text that is not a number is replaced on finishing by the last accepted 250, which the
    // engine keeps.
    clockA->setText(QStringLiteral("fast"));
    emit clockA->editingFinished();
    EXPECT_EQ(clockA->text(), "250");
    EXPECT_EQ(locked([&] { return engine.timers.AbsClockA; }), 250);
}

TEST_F(OptionsWindowTest, ADeviceChosenOnOnePortLeavesTheOtherAndTheChoicesAreSaved) {
    auto backend = std::make_unique<LoopbackMidiBackend>();
    backend->addDevice("Synth");
    backend->addDevice("Drums");
    // Two devices plus "None Selected" give each output list three entries.
    locked([&] { engine.setMidiBackend(std::move(backend)); });
    // Port 0's saved choice is written before load so loading selects Synth there.
    settings.setValue(QStringLiteral("Settings/MidiOutPort0"), QStringLiteral("Synth"));
    load();
    auto* out0 = find<QComboBox>(QStringLiteral("cbMIDIOut(0)"));
    auto* out1 = find<QComboBox>(QStringLiteral("cbMIDIOut(1)"));
    EXPECT_EQ(out0->count(), 3);
    EXPECT_EQ(out0->currentText(), "Synth");
    // Choosing Synth on port 1 takes it off port 0: one device serves one output port.
    emit out1->activated(0);
    EXPECT_EQ(out1->currentText(), "Synth");
    EXPECT_EQ(out0->currentText(), "None Selected");

    // Form_Unload writes each port's shown choice to the settings, "None Selected" included.
    window.Form_Unload();
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MidiOutPort0")).toString(), "None Selected");
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MidiOutPort1")).toString(), "Synth");
}

// A server started after the program: opening the window shows its devices and gives a port the device
// it was saved with; while the system has none, the window says what to do.
TEST_F(OptionsWindowTest, OpeningTheWindowListsTheDevicesAfreshAndAnEmptyListSaysWhatToDo) {
    auto owned = std::make_unique<LoopbackMidiBackend>();
    // The reference is taken before ownership moves into the engine, so devices can be added to
    // the backend later.
    LoopbackMidiBackend& backend = *owned;
    locked([&] { engine.setMidiBackend(std::move(owned)); });
    settings.setValue(QStringLiteral("Settings/MidiOutPort1"), QStringLiteral("Synth"));
    settings.setValue(QStringLiteral("Settings/MidiInPort0"), QStringLiteral("Keys"));
    load();
    auto* out1 = find<QComboBox>(QStringLiteral("cbMIDIOut(1)"));
    auto* in0 = find<QComboBox>(QStringLiteral("cbMIDIIn(0)"));
    auto* hint = find<QLabel>(QStringLiteral("lbNoDevices"));
    window.show();
    // With no devices the hint shows and each list holds only its "None Selected" entry.
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(out1->count(), 1);
    window.hide();

    backend.addDevice("Synth");
    backend.addDevice("Keys");
    // Showing the window again reads the device list afresh: the saved Synth and Keys are chosen
    // and output port 1 is opened.
    window.show();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(out1->count(), 3);
    EXPECT_EQ(out1->currentText(), "Synth");
    EXPECT_EQ(in0->currentText(), "Keys");
    EXPECT_TRUE(locked([&] { return engine.midiOut.isOpen(1); }));
    window.hide();

    window.Form_Unload();
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MidiOutPort1")).toString(), "Synth");
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MidiInPort0")).toString(), "Keys");
}

TEST_F(OptionsWindowTest, ASavedDeviceAbsentAtStartStaysInTheSettings) {
    // A saved name no device has at load shows as "None Selected", but Form_Unload keeps the saved
    // name rather than writing the shown one.
    settings.setValue(QStringLiteral("Settings/MidiOutPort0"), QStringLiteral("Synth on a stopped server"));
    load();
    EXPECT_EQ(find<QComboBox>(QStringLiteral("cbMIDIOut(0)"))->currentText(), "None Selected");
    window.Form_Unload();
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MidiOutPort0")).toString(), "Synth on a stopped server");
}

TEST_F(OptionsWindowTest, ModesAndProgramChangeReachTheMidiPorts) {
    ProgramSettings stored;
    // 99 is not among the 64 channel entries, so the list shows its last one, index 63.
    stored.RunPrgChgChan = 99;  // outside the list
    load(stored);
    auto* chan = find<QComboBox>(QStringLiteral("cbChan"));
    EXPECT_EQ(chan->count(), 64);
    EXPECT_EQ(chan->currentIndex(), 63);

    QSignalSpy sync(&window, &ops::syncModeChanged);
    QSignalSpy progChg(&window, &ops::programChangeSnapshotsChanged);
    // After these clicks the engine is both sync slave and remote sender, and syncModeChanged
    // reports 2 once.
    find<QRadioButton>(QStringLiteral("Option1(2)"))->click();
    find<QRadioButton>(QStringLiteral("Option2(1)"))->click();
    find(QStringLiteral("chkProgChg"))->click();
    // activated is emitted by hand as a user choice; channel 17 reaches the engine, and ticking
    // program change emits programChangeSnapshotsChanged(true).
    emit chan->activated(17);
    EXPECT_TRUE(locked([&] { return engine.midiIn.SyncSlave && engine.midiOut.RemoteSend; }));
    EXPECT_EQ(locked([&] { return engine.midiIn.RunPrgChgChan; }), 17);
    EXPECT_TRUE(locked([&] { return engine.midiIn.RunPrgChg; }));
    ASSERT_EQ(sync.size(), 1);
    EXPECT_EQ(sync[0][0].toInt(), 2);
    ASSERT_EQ(progChg.size(), 1);
    EXPECT_TRUE(progChg[0][0].toBool());

    // chkTrigs sets TriggersOff in the engine.
    find(QStringLiteral("chkTrigs"))->click();
    EXPECT_TRUE(locked([&] { return engine.timers.TriggersOff; }));
}

TEST_F(OptionsWindowTest, EraseSnapsAsksFirstAndLeavesSnapshotZero) {
    load();
    locked([&] {
        // The auto patch plus one stored snapshot bring the count to 2.
        Snapshots::doPatchAuto(engine);
        Snapshots::StoreNewSnapshot(engine, "Verse");
    });
    QSignalSpy before(&window, &ops::erasingSnapshots);
    QSignalSpy after(&window, &ops::snapshotsErased);
    auto* erase = find<QPushButton>(QStringLiteral("cmdClearPatches"));
    {
        // Each ModalAnswer lives in its own block so it answers only the click inside it.
        ModalAnswer<QMessageBox> cancel([](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
        erase->click();
    }
    // Cancel erases nothing and emits neither signal; only the OK emits erasingSnapshots and
    // snapshotsErased, once each, and leaves snapshot 0, a count of 1.
    EXPECT_EQ(locked([&] { return engine.timers.SnapshotCount; }), 2);
    EXPECT_EQ(after.size(), 0);
    {
        ModalAnswer<QMessageBox> ok([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
        erase->click();
    }
    EXPECT_EQ(locked([&] { return engine.timers.SnapshotCount; }), 1);
    EXPECT_EQ(before.size(), 1);
    EXPECT_EQ(after.size(), 1);
}

TEST_F(OptionsWindowTest, ExitHidesTheWindow) {
    load();
    window.show();
    // Exit only hides the window; the same object stays usable.
    find<QPushButton>(QStringLiteral("cmdExit"))->click();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace veltmark
