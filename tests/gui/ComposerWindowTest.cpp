/*
 * Drives the Composer window, which edits and plays a list of steps over the patch's snapshots,
 * inside a main window over a ManualEngine whose ticks the tests run by hand. Each snapshot stores
 * a level on a value module, so reading the level after a step is loaded tells which snapshot was
 * loaded. Tests find widgets by object name, press them, and read back list lines, labels, the
 * engine's play list and the recorder's file names. ModalAnswer answers the message boxes and file
 * choosers, and helper programs are shell scripts written into a temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <mutex>

#include "engine/Snapshots.h"
#include "engine/SystemSources.h"
#include "gui/GuiTest.h"
#include "gui/widgets/Led.h"
#include "shell/Composer.h"
#include "support/ManualEngine.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

// A main window with the composer, on a patch of one value module and snapshots 0 (AutoSave) to 3.
struct ComposerWindowTest : ::testing::Test, test::ManualEngine {
    // Instance 0 of this installed type carries the level that each snapshot stores.
    test::LevelType& value = test::install<test::LevelType>(engine, TypeId::Value);
    QTemporaryDir dir;
    QMainWindow main;
    std::unique_ptr<Composer> window;

    ComposerWindowTest() {
        value.Create();
        // Puts the record file inside the temporary folder, so recording tests leave nothing
        // behind.
        engine.midiRecorder.RecordFileName = dir.filePath(QStringLiteral("temp.mid")).toStdString();
        // Makes AutoSave snapshot 0 before the three named snapshots are stored after it.
        Snapshots::doPatchAuto(engine);
        for (const char* name : {"Intro", "Verse", "Chorus"}) {
            // SnapshotCount rises with each store, so Intro holds 10, Verse 20 and Chorus 30. The
            // play test checks exactly this as snapshot * 10.
            value.at(0)->level = static_cast<std::uint8_t>(engine.timers.SnapshotCount * 10);
            Snapshots::StoreNewSnapshot(engine, name);
        }
        // Sets snapshot 0 current before the window is built, so the composer opens with its
        // single step on AutoSave.
        engine.timers.CurrentSnapshot = 0;
        Snapshots::SetNewPatch(engine);
        main.show();
        window = std::make_unique<Composer>(engine, &main);
    }
    // Releases the composer first, while main, its parent, and the engine it was given still
    // exist.
    ~ComposerWindowTest() override { window.reset(); }

    template <class W>
    W* child(const char* name) {
        // EXPECT rather than ASSERT: a missing name is reported with the name, and null is
        // returned to the caller.
        W* w = window->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void click(const char* name) { child<QAbstractButton>(name)->click(); }
    QListWidget* snapshots() { return child<QListWidget>("List1"); }
    QListWidget* steps() { return child<QListWidget>("List2"); }
    QString line(int row) { return steps()->item(row)->text(); }
    // Writes a "/bin/sh" script to the temporary folder, makes it executable by its owner, and
    // returns its path for use as a program.
    QString writeScript(const QString& name, const QByteArray& body) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + body);
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }
};

// Five on and off calls produce four signals, and the last one carries false. A composer that was
// switched off outright is not shown again by ComposerOnIf.
TEST_F(ComposerWindowTest, SwitchingOnShowsTheListsAndTheToolbarHearsOfIt) {
    QSignalSpy switched(window.get(), &Composer::switchedOn);
    EXPECT_FALSE(window->isVisible());
    window->ComposerOnOff();
    EXPECT_TRUE(window->ComposerIsOn());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(steps()->count(), 1);
    // Each step line is fixed width: the step number, a one-letter mark, measures, the snapshot
    // number, and the name padded with spaces.
    EXPECT_EQ(line(0), QStringLiteral("000 X 008  000 AutoSave            "));
    EXPECT_EQ(snapshots()->count(), 4);
    EXPECT_EQ(snapshots()->item(3)->text().trimmed(), QStringLiteral("003 Chorus"));
    EXPECT_EQ(child<QLabel>("bxStep")->text(), QStringLiteral("8:0"));

    window->ComposerOffTempIf();
    EXPECT_FALSE(window->isVisible());
    window->ComposerOnIf();
    EXPECT_TRUE(window->isVisible());
    window->ComposerOnOff();
    window->ComposerOnIf();
    EXPECT_FALSE(window->isVisible()) << "only a composer switched off for a while comes back";
    EXPECT_EQ(switched.size(), 4);
    EXPECT_EQ(switched.last().at(0).toBool(), false);
}

TEST_F(ComposerWindowTest, TheEditingButtonsWorkOnTheHighlightedStepAndSnapshot) {
    window->ComposerOn();
    click("btnStop");  // the lists take clicks only while "~ Run" is off
    snapshots()->setCurrentRow(2);  // Verse
    click("cmdAdd");
    snapshots()->setCurrentRow(3);
    click("cmdAdd");
    ASSERT_EQ(steps()->count(), 3);
    EXPECT_EQ(line(2), QStringLiteral("002 E 008  003 Chorus              "));

    steps()->setCurrentRow(0);
    snapshots()->setCurrentRow(1);
    click("cmdInsert");  // at 0
    steps()->setCurrentRow(3);
    click("cmdDelete");  // the last step
    // Deleting the last row moves the highlight up to the new last row.
    EXPECT_EQ(steps()->currentRow(), 2);
    // Input of 2.5 is taken as 2 measures for the highlighted step, and the edit field keeps its
    // text and selects it.
    child<QLineEdit>("txMeasures")->setText(QStringLiteral("2.5"));
    click("btnUpdateMeasures");
    EXPECT_EQ(child<QLabel>("lbMeasures")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>("txMeasures")->selectedText(), QStringLiteral("2.5"));
    click("cmdBegin");
    // The Intro step was inserted at 0, so AutoSave moved to 1 and the 2 measures landed on Verse
    // at row 2. After Begin, rows before the mark show "-" and row 2 shows "X".
    EXPECT_EQ((QStringList{line(0), line(1), line(2)}),
              (QStringList{"000 - 008  001 Intro               ", "001 - 008  000 AutoSave            ",
                           "002 X 002  002 Verse               "}));
    steps()->setCurrentRow(1);
    click("cmdEnd");
    EXPECT_EQ(line(1), QStringLiteral("001 X 008  000 AutoSave            ")) << "End before Begin takes Begin along";
}

TEST_F(ComposerWindowTest, AThousandAndFirstStepIsRefusedWithAMessage) {
    {
        std::lock_guard lock(engine.mutex);
        // The list shows SongSteps + 1 rows, so setting SongSteps to kPlayListSteps - 1 opens the
        // window full. The engine mutex guards the write.
        engine.settings.playList.SongSteps = engine.settings.playList.SongEnd = kPlayListSteps - 1;
    }
    window->ComposerOn();
    snapshots()->setCurrentRow(1);
    QString text;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        text = box.text();
        box.accept();
    });
    click("cmdAdd");
    // The refused add shows this message and leaves the row count at kPlayListSteps.
    EXPECT_EQ(text, QStringLiteral("The play list holds 1000 steps at most."));
    EXPECT_EQ(steps()->count(), kPlayListSteps);
}

TEST_F(ComposerWindowTest, PlayingShowsTheStepAndSnapshotAsTheWholeNotesStepThroughTheList) {
    {
        std::lock_guard lock(engine.mutex);
        PlayList& list = engine.settings.playList;
        // Three steps on snapshots 1, 2 and 3 with 0, 1 and 0 measures. SongSteps = 2 is the index
        // of the last step.
        list.SongSnapshot = {1, 2, 3};
        list.SongMeasures = {0, 1, 0};
        list.SongSteps = list.SongEnd = 2;
    }
    window->ComposerOn();
    click("btnPlay");
    EXPECT_TRUE(child<QToolButton>("btnPlay")->isChecked());
    EXPECT_FALSE(child<QToolButton>("btnStop")->isChecked());
    // Play loads step 0's snapshot at once, so the level is already Intro's 10 before any tick.
    EXPECT_EQ(value.at(0)->level, 10);

    struct Shown {
        int wholeNote, step, snapshot;
        const char* position;
    } shown[] = {{1, 0, 1, "4:0"}, {2, 1, 2, "4:1"}, {3, 1, 2, "4:2"}, {4, 2, 3, "4:3"}};
    for (const Shown& s : shown) {
        // The first whole note starts after a single tick, and each later one after 96 more ticks.
        ticks(s.wholeNote == 1 ? 1 : 96);
        // The label changes only as events are processed, so qWaitFor keeps processing them for up
        // to two seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return child<QLabel>("bxStep")->text() == QLatin1String(s.position); }, 2000))
            << "whole note " << s.wholeNote << ": " << child<QLabel>("bxStep")->text().toStdString();
        EXPECT_EQ(steps()->currentRow(), s.step) << "whole note " << s.wholeNote;
        EXPECT_EQ(snapshots()->currentRow(), s.snapshot) << "whole note " << s.wholeNote;
        EXPECT_EQ(value.at(0)->level, s.snapshot * 10) << "whole note " << s.wholeNote;
    }
    // Another 96 ticks run past the last step, and the window falls back to Stop on its own.
    ticks(96);
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QToolButton>("btnStop")->isChecked(); }, 2000));
    EXPECT_FALSE(child<QToolButton>("btnPlay")->isChecked());
}

TEST_F(ComposerWindowTest, RecordLightsTheLampFromPlayUntilStop) {
    window->ComposerOn();
    // Record on its own leaves Stop pressed and the lamp dark; the lamp lights only once Play
    // starts.
    click("btnRecord");
    EXPECT_TRUE(child<QToolButton>("btnRecord")->isChecked());
    EXPECT_TRUE(child<QToolButton>("btnStop")->isChecked());
    EXPECT_FALSE(child<Led>("LEDRecording")->lit());
    click("btnPlay");
    EXPECT_TRUE(child<Led>("LEDRecording")->lit());
    ticks(10);
    click("btnStop");
    EXPECT_FALSE(child<Led>("LEDRecording")->lit());
    EXPECT_FALSE(child<QToolButton>("btnRecord")->isChecked());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(engine.midiRecorder.RecordFileName)));
}

TEST_F(ComposerWindowTest, SavingTheRecordedFileCopiesItAndThePlayersPlayTheCopy) {
    const QString recorded = QString::fromStdString(engine.midiRecorder.RecordFileName);
    QFile file(recorded);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are arbitrary; the save must copy them unchanged.
    file.write("MThd take");
    file.close();

    const QString copy = dir.filePath(QStringLiteral("my song.mid"));
    window->SaveMidiFileTo(copy);
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("MThd take"));
    EXPECT_EQ(engine.midiRecorder.LastMidiFile, copy.toStdString());

    // Saving under the record file's own name copies nothing, but the name is still kept as
    // LastMidiFile.
    window->SaveMidiFileTo(recorded);
    EXPECT_EQ(engine.midiRecorder.LastMidiFile, recorded.toStdString()) << "its own name: nothing to copy";

    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder.mid"));
    QString text;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        text = box.text();
        box.accept();
    });
    // A folder that does not exist makes the copy fail. The error box names the path, and
    // LastMidiFile is set to it all the same.
    window->SaveMidiFileTo(nowhere);
    EXPECT_EQ(text, QStringLiteral("File Save Error: ") + nowhere);
    EXPECT_EQ(engine.midiRecorder.LastMidiFile, nowhere.toStdString());
}

TEST_F(ComposerWindowTest, APlayerRunsWithTheClockAndPortsGivenUpAndTheWindowsHidden) {
    const QString log = dir.filePath(QStringLiteral("played.txt"));
    // The script waits 0.3 seconds so the hidden state can be seen while it runs, then writes its
    // first argument to the log.
    const QString player =
        writeScript(QStringLiteral("slow player"), "sleep 0.3\nprintf '%s' \"$1\" > '" + log.toUtf8() + "'\n");
    // The second path does not exist, so its button gets no name and customPlayer(2) returns an
    // empty string.
    window->setCustomPlayers(player, dir.filePath(QStringLiteral("deleted player")));
    EXPECT_EQ(child<QPushButton>("btnPlayers1")->text(), QStringLiteral("slow player"));
    EXPECT_EQ(child<QPushButton>("btnPlayers2")->text(), QString()) << "a program that is gone is forgotten";
    EXPECT_EQ(window->customPlayer(2), QString());

    {
        std::lock_guard lock(engine.mutex);
        engine.clock.StartTimers();
        // A file name with an apostrophe and double quotes checks that the player receives it as
        // one unchanged argument.
        engine.midiRecorder.LastMidiFile = dir.filePath(QStringLiteral("it's \"the\" take.mid")).toStdString();
    }
    // The window is maximized so the test can check that this state comes back after the player
    // ends.
    main.setWindowState(Qt::WindowMaximized);
    window->ComposerOn();
    click("btnPlayers1");
    // While the player runs, the main window and the composer are hidden and the clock timers are
    // stopped.
    EXPECT_TRUE(window->playerRunning());
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(engine.timers.ClockRunning);

    // Once the script ends, the windows, the maximized state and the running clock all come back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->playerRunning(); }, 5000));
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(engine.timers.ClockRunning);
    QFile played(log);
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(played.readAll()), dir.filePath(QStringLiteral("it's \"the\" take.mid")));

    bool chooserOpened = false;
    // The second button has no program, so clicking it opens a file chooser, which the handler
    // rejects.
    ModalAnswer<QFileDialog> answer([&](QFileDialog& d) {
        chooserOpened = true;
        d.reject();
    });
    click("btnPlayers2");
    EXPECT_TRUE(chooserOpened) << "a button without a program asks for one";
}

// The desktop is asked for its MIDI player (a slow helper program) only once the composer shows, and
// its button then names the player. A stand-in xdg-mime on the path logs each question.
TEST_F(ComposerWindowTest, TheDesktopIsAskedForItsPlayerOnlyWhenTheWindowShows) {
    const QString asked = dir.filePath(QStringLiteral("asked.txt"));
    const QString bin = dir.filePath(QStringLiteral("bin"));
    // The xdg-mime script placed at the front of PATH logs each call and answers
    // testplayer.desktop. That entry, found under XDG_DATA_HOME, runs the player script.
    const QString apps = dir.filePath(QStringLiteral("data/applications"));
    QDir().mkpath(bin);
    QDir().mkpath(apps);
    const QString player = writeScript(QStringLiteral("desktop player"), "exit 0\n");
    QFile entry(apps + QStringLiteral("/testplayer.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nExec=\"" + player.toUtf8() + "\" %f\n");
    entry.close();
    // The script is written under its own name and then renamed into bin as xdg-mime.
    QFile::rename(writeScript(QStringLiteral("xdg-mime"),
                              "echo \"$@\" >> '" + asked.toUtf8() + "'\necho testplayer.desktop\n"),
                  bin + QStringLiteral("/xdg-mime"));
    const QByteArray savedPath = qgetenv("PATH");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("PATH", bin.toUtf8() + ":" + savedPath);
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());

    Composer composer(engine, &main);
    // Gives a query at start-up 100 ms to happen before the test checks that the log does not yet
    // exist.
    QTest::qWait(100);
    const bool askedBeforeShown = QFile::exists(asked);
    composer.ComposerOn();
    auto* button = composer.findChild<QPushButton*>(QStringLiteral("btnPlayers0"));
    ASSERT_TRUE(button);
    // The button takes the name of the program file from the desktop entry; the test waits up to
    // ten seconds for it.
    const bool named = QTest::qWaitFor([&] { return button->text() == QStringLiteral("desktop player"); }, 10000);
    composer.ComposerOff();

    qputenv("PATH", savedPath);
    // Restores XDG_DATA_HOME, or unsets it if it was unset before, so later tests see the old
    // environment.
    savedData.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedData);
    EXPECT_FALSE(askedBeforeShown) << "the window thread waited for the desktop at start-up";
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace veltmark
