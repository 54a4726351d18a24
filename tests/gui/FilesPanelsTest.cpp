// The panels of the MIDI-file players, Chain and the number inputs, and the import window that makes
// translations from MIDI files, driven through their buttons, lists and file dialogs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "engine/SystemSources.h"
#include "gui/GuiTest.h"
#include "gui/MidiPanelDesktop.h"
#include "gui/fChannel.h"
#include "gui/widgets/StatusIcon.h"
#include "modules/files/FilesCatalog.h"
#include "modules/files/frmChain.h"
#include "modules/files/frmMIDIFile.h"
#include "modules/files/frmMIDIFileRead.h"
#include "modules/files/frmMIDIFileSlave.h"
#include "modules/files/frmMidiNumberIn.h"
#include "platform/MidiFileWriter.h"
#include "support/MidiTestHost.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using Events = std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>;

// Answers the next file dialog with path, or cancels it when path is empty.
std::unique_ptr<ModalAnswer<QFileDialog>> answerFile(const QString& path, QString* title = nullptr) {
    // The dialog's title is stored before the answer, so a test can check it even when the choice
    // is a cancel.
    return std::make_unique<ModalAnswer<QFileDialog>>([path, title](QFileDialog& d) {
        if (title) *title = d.windowTitle();
        if (path.isEmpty()) {
            d.reject();
            return;
        }
        d.selectFile(path);
        // QFileDialog keeps its accept override protected; the cast calls it through the public
        // QDialog::accept.
        static_cast<QDialog&>(d).accept();
    });
}

// Takes the text of the next message box and closes it.
std::unique_ptr<ModalAnswer<QMessageBox>> answerMessage(QString& text) {
    // The text is captured by reference, so the caller's string must outlive the dialog the answer
    // handles.
    return std::make_unique<ModalAnswer<QMessageBox>>([&text](QMessageBox& box) {
        text = box.text();
        box.accept();
    });
}

// Gives each test a scratch folder plus helpers that write a translation file and advance the
// module lists by one tick under engine.mutex.
struct FilesPanelsTest : test::MidiPanelDesktop {
    QTemporaryDir dir;

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Writes a "Key" translation with the given values and times into the scratch folder and
    // returns its path; a failed write is a test failure, not an exception.
    std::string translation(const char* name, std::vector<std::uint8_t> values, std::vector<float> times) {
        MidiTranslation t;
        t.KindTag = "Key";
        t.EntryValues = std::move(values);
        t.EntryTimes = std::move(times);
        const std::string file = path(name).toStdString();
        EXPECT_TRUE(writeTranslation(file, t));
        return file;
    }
    void tick() {
        std::lock_guard lock(engine.mutex);
        engine.modLists.ClockTick();
    }
};

TEST_F(FilesPanelsTest, MidiFilePanelLoadsATranslationAndSetsItsBoxes) {
    // The instance is created before the panel opens, because open builds the panel from an
    // existing instance.
    engine.type(TypeId::MIDIFile)->Create();
    auto& player = instance<MIDIFile>(TypeId::MIDIFile);
    auto* panel = open<frmMIDIFile>(TypeId::MIDIFile);
    ASSERT_NE(panel, nullptr);
    tick();
    panel->refresh();
    EXPECT_EQ(panel->getButton()->text(), "Get");
    EXPECT_EQ(panel->outBox()->text(), "0");
    EXPECT_EQ(panel->titleLabel()->text(), "");

    // The file name picks the title the panel shows once the extension is removed, "tune-t01Key",
    // while the button takes the translation's kind tag, "Key".
    const QString file = QString::fromStdString(translation("tune-t01Key.mfx", {60, 62}, {0, 1}));
    QString title;
    auto choose = answerFile(file, &title);
    panel->getButton()->click();
    ASSERT_TRUE(choose->answered);
    EXPECT_EQ(title, "Select File to Load into Set buffer");
    EXPECT_EQ(panel->getButton()->text(), "Key");
    EXPECT_EQ(panel->titleLabel()->text(), "tune-t01Key");
    // A loaded translation marks the patch as changed since its last save.
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);

    auto cancel = answerFile(QString());
    panel->getButton()->click();
    ASSERT_TRUE(cancel->answered);
    // A cancelled dialog leaves the earlier translation's values in the record.
    EXPECT_EQ(player.rec().EntryValues, (std::vector<std::uint8_t>{60, 62})) << "a cancel keeps the translation";

    test::RecordingObserver seen;
    // The observer records the message the engine raises when a load fails; it is removed right
    // after the click so later tests do not see it.
    engine.setObserver(&seen);
    const QString damaged = path("short.mfx");
    // An empty file stands in as a translation too short to read.
    QFile empty(damaged);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    auto broken = answerFile(damaged);
    panel->getButton()->click();
    engine.setObserver(nullptr);
    EXPECT_EQ(seen.messages, std::vector<std::string>{"Can't load: " + damaged.toStdString()});
    // A failed load keeps the earlier kind on the button.
    EXPECT_EQ(panel->getButton()->text(), "Key");

    panel->loopBox()->click();
    panel->tempoBox()->click();
    EXPECT_TRUE(player.LoopOn);
    EXPECT_TRUE(player.TempoOn);
    engine.timers.ResetPending = false;  // as the end of the reset pulse leaves it in the running program
    // Two ticks move the player on to its second value, so the output box reads 62.
    tick();
    tick();
    panel->refresh();
    EXPECT_EQ(panel->outBox()->text(), "62");
    EXPECT_FALSE(panel->positionSlider()->isEnabled());
}

TEST_F(FilesPanelsTest, SlavePanelListsTheMastersAndFollowsTheChosenOne) {
    engine.type(TypeId::MIDIFileSlave)->Create();
    auto* panel = open<frmMIDIFileSlave>(TypeId::MIDIFileSlave);
    ASSERT_NE(panel, nullptr);
    // With no MIDIFile instance, the master list still holds one entry, "1".
    EXPECT_EQ(panel->masterList()->count(), 1);
    EXPECT_EQ(panel->masterList()->itemText(0), "1");

    engine.type(TypeId::MIDIFile)->Create();
    engine.type(TypeId::MIDIFile)->Create();
    panel->refresh();
    // Once players exist, the master list has one entry for each MIDIFile slot.
    ASSERT_EQ(panel->masterList()->count(), engine.type(TypeId::MIDIFile)->slotCount());
    panel->masterList()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it to reach the handler that
    // stores the master.
    emit panel->masterList()->activated(1);
    EXPECT_EQ(instance<MIDIFileSlave>(TypeId::MIDIFileSlave).Master, 1);

    auto choose = answerFile(QString::fromStdString(translation("vel.mfx", {9}, {0})));
    panel->getButton()->click();
    ASSERT_TRUE(choose->answered);
    // A slave loads its own translation through Get and shows its kind and title just as a player
    // does.
    EXPECT_EQ(panel->getButton()->text(), "Key");
    EXPECT_EQ(panel->titleLabel()->text(), "vel");
}

TEST_F(FilesPanelsTest, ChainPanelKeepsTheChosenFileAndACancelChoosesTheExit) {
    engine.type(TypeId::Chain)->Create();
    auto& chain = instance<Chain>(TypeId::Chain);
    auto* panel = open<frmChain>(TypeId::Chain);
    ASSERT_NE(panel, nullptr);
    // With no file chosen, the chain shows the default target "Exit Veltmark".
    EXPECT_EQ(panel->fileLabel()->text(), "Exit Veltmark");

    const QString next = path("next.vmp");
    // The chosen file must exist on disk, so an empty one is written first.
    QFile made(next);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    QString title;
    auto choose = answerFile(next, &title);
    panel->getButton()->click();
    ASSERT_TRUE(choose->answered);
    EXPECT_EQ(title, "Select Chain File");
    EXPECT_EQ(panel->fileLabel()->text(), "next.vmp");
    EXPECT_EQ(chain.rec().FileName, next.toStdString());

    // Cancelling the dialog does not keep the earlier choice: the record returns to "Exit
    // Veltmark".
    auto cancel = answerFile(QString());
    panel->getButton()->click();
    ASSERT_TRUE(cancel->answered);
    EXPECT_EQ(panel->fileLabel()->text(), "Exit Veltmark");
    EXPECT_EQ(chain.rec().FileName, "Exit Veltmark");

    QString question;
    ModalAnswer<QMessageBox> keep([&](QMessageBox& box) {
        question = box.text();
        // Cancel in the delete question leaves the chain's head live, so the instance survives.
        box.button(QMessageBox::Cancel)->click();
    });
    panel->statusIcon()->click();
    EXPECT_EQ(question, "Delete Chain-1?");
    EXPECT_TRUE(engine.type(TypeId::Chain)->head(0).live());
}

// Controller 7 on port B channel 3 reaches the panel set to "3 B" and not one left on "1 A".
TEST_F(FilesPanelsTest, CtrlInPanelShowsTheControllerOfItsChosenChannel) {
    engine.type(TypeId::MIDICIn)->Create();
    engine.type(TypeId::MIDICIn)->Create();
    auto& type = dynamic_cast<MIDICIn&>(*engine.type(TypeId::MIDICIn));
    // makePanel builds a panel for each of the two instances, indexes 0 and 1, so both are open at
    // once and can be told apart.
    auto* heard = dynamic_cast<frmMidiNumberIn<MIDICInInstance>*>(makePanel(desktop, TypeId::MIDICIn, 0));
    auto* other = dynamic_cast<frmMidiNumberIn<MIDICInInstance>*>(makePanel(desktop, TypeId::MIDICIn, 1));
    ASSERT_TRUE(heard && other);
    heard->show();
    other->show();
    // Channel option 2 and port option 1 make the button read "3 B".
    ModalAnswer<fChannel> choose([](fChannel& d) {
        d.channelOption(2)->setChecked(true);
        d.portOption(1)->setChecked(true);
        d.okButton()->click();
    });
    heard->channelButton()->click();
    ASSERT_TRUE(choose.answered);
    heard->refresh();
    EXPECT_EQ(heard->channelButton()->text(), "3 B");
    const std::int16_t seven = source(systemSourceName(Source::Constant0 + 7).c_str());
    // Connecting input 0 to the Constant0 + 7 system source picks controller 7 for both panels.
    type.at(0)->connectInput(0, seven);
    type.at(1)->connectInput(0, seven);
    // The controller table is indexed by controller number times kChannelSlots plus a channel
    // slot; slot 18 is the one the "3 B" choice reads, and the "1 A" panel reads a different slot
    // that stays 0.
    engine.midiIn.MidiInCC[7 * kChannelSlots + 18] = 99;
    tick();
    heard->refresh();
    other->refresh();
    EXPECT_EQ(heard->outBox()->text(), "99");
    EXPECT_EQ(other->outBox()->text(), "0");
    EXPECT_EQ(other->channelButton()->text(), "1 A");
}

TEST_F(FilesPanelsTest, PolyInPanelShowsThePressureOfTheKeyItsInputNames) {
    engine.type(TypeId::MIDIPIn)->Create();
    auto* panel = open<frmMidiNumberIn<MIDIPInInstance>>(TypeId::MIDIPIn);
    ASSERT_NE(panel, nullptr);
    // The pressure table is indexed by key times kChannelSlots plus a channel slot; key 61 is set
    // at slot 0, and input 0 names key 61 through the Constant0 + 61 source.
    engine.midiIn.MidiInPolyPressure[61 * kChannelSlots] = 41;
    instance<MIDIPIn>(TypeId::MIDIPIn).connectInput(0, source(systemSourceName(Source::Constant0 + 61).c_str()));
    tick();
    panel->refresh();
    EXPECT_EQ(panel->outBox()->text(), "41");
    // The name label shows the instance name, "PolyIn-1".
    EXPECT_EQ(panel->nameLabel()->text(), "PolyIn-1");
}

// ---- the import window ---------------------------------------------------------------------------

template <class W>
W* child(QWidget* parent, const char* name) {
    // Looks a widget up by object name; a missing one is reported as a failure naming it, and the
    // null pointer is still returned.
    auto* w = parent->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Collects each row's text in order, so a whole list can be compared with one QStringList.
QStringList lines(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// Two usable tracks after a tempo-only one: four notes, a controller on channel 3 and a program change on
// channel 5; then a pitch bend and a program change on channel 2.
struct ImportWindowTest : ::testing::Test {
    // Each test writes its own song.mid into a fresh folder.
    QTemporaryDir dir;
    QString song = dir.filePath(QStringLiteral("song.mid"));

    ImportWindowTest() {
        // LastMidiImport is static, and a window reopens the file it names, so it is cleared here
        // and in the destructor to keep tests apart.
        frmMIDIFileRead::LastMidiImport.clear();
        MidiFileWriter w;
        // Format 1 at 480 ticks per quarter; the tempo track's 500000 microseconds per quarter is
        // 120 beats per minute.
        w.setHeader(1, 480);
        w.writeTempo(w.addTrack(), 0, 500000);
        const int notes = w.addTrack();
        // Note-ons 0x9n and note-offs 0x8n on channel 1, two of the offs written as note-ons with
        // velocity 0, then controller 0xB2 on channel 3 and program change 0xC4 on channel 5.
        const Events first = {{0, {0x90, 60, 100}}, {240, {0x80, 60, 0}}, {0, {0x90, 62, 90}}, {240, {0x80, 62, 0}},
                              {0, {0x90, 64, 80}},  {240, {0x90, 64, 0}}, {0, {0x90, 65, 70}}, {240, {0x90, 65, 0}},
                              {0, {0xB2, 7, 99}},   {0, {0xC4, 3}}};
        for (const auto& [delta, m] : first) w.writeEvent(notes, delta, m);
        const int second = w.addTrack();
        // Pitch bend 0xE1 at tick 0 and program change 0xC1 at tick 480, both on channel 2.
        for (const auto& [delta, m] : Events{{0, {0xE1, 0, 70}}, {480, {0xC1, 9}}}) w.writeEvent(second, delta, m);
        std::string error;
        EXPECT_TRUE(w.save(song.toStdString(), error)) << error;
    }
    ~ImportWindowTest() override { frmMIDIFileRead::LastMidiImport.clear(); }
};

TEST_F(ImportWindowTest, AFileListsItsUsableTracksAndTheChoicesCascade) {
    QString title;
    frmMIDIFileRead window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Read MIDI File");
    EXPECT_FALSE(child<QPushButton>(&window, "btnSave")->isEnabled());
    auto choose = answerFile(song, &title);
    child<QPushButton>(&window, "btnGetName")->click();
    ASSERT_TRUE(choose->answered);
    EXPECT_EQ(title, "Select MIDI File to Translate");
    EXPECT_EQ(frmMIDIFileRead::LastMidiImport, song);
    EXPECT_EQ(child<QLabel>(&window, "lblMFName")->text(), song);
    // The tempo label shows the tempo track's 120.
    EXPECT_EQ(child<QLabel>(&window, "lblBPM")->text(), "120");

    auto* tracks = child<QListWidget>(&window, "lstTracks");
    auto* kinds = child<QListWidget>(&window, "lstMMsgs");
    // Only the two usable tracks are listed; the tempo-only track is left out.
    EXPECT_EQ(lines(tracks), (QStringList{"1. Track# 1", "2. Track# 2"}));
    EXPECT_EQ(tracks->currentRow(), 0);
    // Channels 1, 3 and 5 hold notes, controllers or programs; the lowest is chosen.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(child<QRadioButton>(&window, qPrintable(QStringLiteral("opChan%1").arg(c)))->isEnabled(),
                  c == 0 || c == 2 || c == 4)
            << c;
    EXPECT_TRUE(child<QRadioButton>(&window, "opChan0")->isChecked());
    // The key count is four, one per note start, while the velocity count is eight, because every
    // note message carries a velocity, the 0x80 offs and the velocity-0 ons included.
    EXPECT_EQ(lines(kinds), (QStringList{"MIDI Key [4]", "Velocity [8]"}));
    EXPECT_EQ(kinds->currentRow(), 0);
    EXPECT_TRUE(child<QPushButton>(&window, "btnSave")->isEnabled());
    EXPECT_EQ(window.extracted().EntryValues, (std::vector<std::uint8_t>{60, 62, 64, 65}));
    // At 480 ticks per quarter each 240-tick step is half a quarter and is shown as 12, so a
    // quarter counts 24: notes at 0, 240, 480 and 720 ticks give 0, 12, 24 and 36.
    EXPECT_EQ(window.extracted().EntryTimes, (std::vector<float>{0, 12, 24, 36}));

    kinds->setCurrentRow(1);
    // The offs and the velocity-0 ons both add 0, so starts and ends alternate.
    EXPECT_EQ(window.extracted().EntryValues, (std::vector<std::uint8_t>{100, 0, 90, 0, 80, 0, 70, 0}));

    child<QRadioButton>(&window, "opChan2")->click();
    EXPECT_EQ(lines(kinds), QStringList{"07H   7 Volume [1]"});
    EXPECT_EQ(window.extracted().KindTag, "Vol");
    // The default name is the song's base name, "-t01" for the track, the kind tag and ".mfx", in
    // the song's folder.
    EXPECT_EQ(window.defaultName(), dir.filePath(QStringLiteral("song-t01Vol.mfx")));

    // Changing track recomputes the channels: only channel 2 (opChan1) holds events there, so it
    // becomes the enabled and chosen one.
    tracks->setCurrentRow(1);
    EXPECT_TRUE(child<QRadioButton>(&window, "opChan1")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(&window, "opChan0")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(&window, "opChan1")->isChecked());
    EXPECT_EQ(lines(kinds), (QStringList{"Program Change [1]", "PitchBend [1]"}));
    EXPECT_EQ(window.extracted().EntryValues, std::vector<std::uint8_t>{9});
    // The program change comes 480 ticks in, one quarter, which is 24.
    EXPECT_EQ(window.extracted().EntryTimes, std::vector<float>{24});

    // A file without a tempo event shows none and gives the translation 120.
    const QString plain = dir.filePath(QStringLiteral("plain.mid"));
    // No setHeader and no tempo event are written, so the file carries no tempo.
    MidiFileWriter w;
    w.writeEvent(w.addTrack(), 0, std::vector<std::uint8_t>{0xC0, 1});
    std::string error;
    ASSERT_TRUE(w.save(plain.toStdString(), error));
    window.loadFile(plain);
    EXPECT_EQ(child<QLabel>(&window, "lblBPM")->text(), "");
    EXPECT_EQ(lines(kinds), QStringList{"Program Change [1]"});
    EXPECT_EQ(window.extracted().SourceTempo, 120);
}

TEST_F(ImportWindowTest, SaveWritesTheChosenKindUnderTheDefaultNameAndADoubleClickSavesToo) {
    // Setting LastMidiImport before construction makes the new window reopen that file at once.
    frmMIDIFileRead::LastMidiImport = song;
    frmMIDIFileRead window;
    window.show();
    EXPECT_EQ(lines(child<QListWidget>(&window, "lstTracks")).size(), 2) << "the remembered file reopens";

    QString title;
    const QString keys = dir.filePath(QStringLiteral("song-t01Key.mfx"));
    {
        ModalAnswer<QFileDialog> save([&](QFileDialog& d) {
            title = d.windowTitle();
            // The save dialog opens with the default name for track 1 and the Key kind already
            // selected.
            EXPECT_EQ(d.selectedFiles().value(0), keys);
            static_cast<QDialog&>(d).accept();
        });
        child<QPushButton>(&window, "btnSave")->click();
        ASSERT_TRUE(save.answered);
    }
    EXPECT_EQ(title, "Save Current Table File");
    std::optional<MidiTranslation> saved = readTranslation(keys.toStdString());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->KindTag, "Key");
    // The saved translation keeps the song's 120 as its source tempo.
    EXPECT_EQ(saved->SourceTempo, 120);
    EXPECT_EQ(saved->EntryValues, (std::vector<std::uint8_t>{60, 62, 64, 65}));

    auto* kinds = child<QListWidget>(&window, "lstMMsgs");
    const QString velocities = dir.filePath(QStringLiteral("velocities.mfx"));
    auto save = answerFile(velocities);
    // Double-clicking a row selects that kind and saves it, so the file gets "Vel" and all eight
    // velocities.
    emit kinds->itemDoubleClicked(kinds->item(1));
    ASSERT_TRUE(save->answered);
    saved = readTranslation(velocities.toStdString());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->KindTag, "Vel");
    EXPECT_EQ(saved->EntryValues.size(), 8u);

    auto cancel = answerFile(QString());
    child<QPushButton>(&window, "btnSave")->click();
    // A cancelled save dialog writes nothing and shows no message.
    ASSERT_TRUE(cancel->answered);

    QString shown;
    auto told = answerMessage(shown);
    const QString nowhere = dir.filePath(QStringLiteral("missing/folder/x.mfx"));
    // saveTo returns false for a folder that does not exist and names the path in a message box.
    EXPECT_FALSE(window.saveTo(nowhere));
    EXPECT_EQ(shown, "Could not save: " + nowhere);
}

TEST_F(ImportWindowTest, FilesThatCannotBeReadAreNamedAndListNothing) {
    const QString smpte = dir.filePath(QStringLiteral("frames.mid"));
    {
        MidiFileWriter w;
        // A division with its top bit set is SMPTE time code under the MIDI file standard, and the
        // window shows its cannot-open message for it.
        w.setHeader(1, 0xE728);
        w.writeEvent(w.addTrack(), 0, std::vector<std::uint8_t>{0xC0, 1});
        std::string error;
        ASSERT_TRUE(w.save(smpte.toStdString(), error));
    }
    frmMIDIFileRead::LastMidiImport = dir.filePath(QStringLiteral("gone.mid"));
    {
        // Any message box while the vanished file is reopened is a failure; processEvents gives a
        // pending box the chance to show while this answer is still in scope.
        ModalAnswer<QMessageBox> unexpected([](QMessageBox& box) {
            ADD_FAILURE() << box.text().toStdString();
            box.accept();
        });
        frmMIDIFileRead gone;  // a remembered file that has gone is skipped without a word
        EXPECT_EQ(child<QLabel>(&gone, "lblMFName")->text(), "");
        QApplication::processEvents();
    }
    frmMIDIFileRead window;
    window.show();

    const struct {
        QString file;
        QString message;
    } cases[] = {{smpte, "Cound Not Open " + smpte}, {song + "x", "File not found: " + song + "x"}};
    for (const auto& c : cases) {
        // Each case first loads the good song, so the clearing of two listed tracks is what the
        // checks see.
        window.loadFile(song);
        ASSERT_EQ(child<QListWidget>(&window, "lstTracks")->count(), 2);
        QString shown;
        auto told = answerMessage(shown);
        window.loadFile(c.file);
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(child<QListWidget>(&window, "lstTracks")->count(), 0) << c.file.toStdString();
        EXPECT_EQ(child<QListWidget>(&window, "lstMMsgs")->count(), 0);
        // After a failed load the channel options are disabled too.
        EXPECT_FALSE(child<QRadioButton>(&window, "opChan0")->isEnabled());
    }

    window.loadFile(song);
    auto cancel = answerFile(QString());
    child<QPushButton>(&window, "btnGetName")->click();
    ASSERT_TRUE(cancel->answered);
    EXPECT_EQ(child<QListWidget>(&window, "lstTracks")->count(), 0) << "Get clears the lists before asking";
    EXPECT_FALSE(child<QPushButton>(&window, "btnSave")->isEnabled());
    // loadFile never changes LastMidiImport; only a file chosen through Get stores it, so the name
    // set at the start is still there.
    EXPECT_EQ(frmMIDIFileRead::LastMidiImport, dir.filePath(QStringLiteral("gone.mid")));
}

TEST_F(ImportWindowTest, ExitClosesTheWindow) {
    frmMIDIFileRead window;
    window.show();
    child<QPushButton>(&window, "btnExit")->click();
    // Exit hides the window; it is not deleted, since it lives on the stack.
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace veltmark
