/*
 * Checks the program settings reader, the recent-file list and the main window's keys, pages,
 * desktop clicks, Modules menu, snapshots and transport. ProgramSettings and CMRU work on a
 * private INI file in a temporary folder, so each test starts from an empty or hand-written store.
 * The window tests build an fMain over an Engine whose only installed type is a test SumType under
 * Div, then load it with an empty command line. State the tests read back lives in the engine's
 * ModLists, timers and user-function library.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include "engine/SystemSources.h"
#include "gui/Desktop.h"
#include "gui/GuiTestSupport.h"
#include "gui/ProgramSettings.h"
#include "shell/CMRU.h"
#include "shell/fMain.h"
#include "support/TestTypes.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark {
namespace {

struct SettingsFile {
    QTemporaryDir dir;
    QSettings store{dir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat};
};

// An empty store gives every default, CurrentDir is the given program folder plus "/examples", and
// reading writes AppDir and a UFSeed back into the store.
TEST(ProgramSettingsTest, AFirstStartTakesTheDefaults) {
    SettingsFile file;
    const ProgramSettings s = ProgramSettings::read(file.store, QStringLiteral("/opt/vm"));
    EXPECT_EQ(s.MainLeft, 0);
    EXPECT_EQ(s.MainState, 0);
    EXPECT_FALSE(s.BackColor.isValid());
    EXPECT_EQ(s.Latency, 0);
    EXPECT_EQ(s.RanSeed, 100);
    EXPECT_EQ(s.SysFlags, 70680u);
    for (std::uint32_t flags : s.MIDIFlags) EXPECT_EQ(flags, 20u);
    EXPECT_EQ(s.CurrentDir, QStringLiteral("/opt/vm/examples"));
    EXPECT_EQ(file.store.value(QStringLiteral("Settings/AppDir")).toString(), QStringLiteral("/opt/vm"));
    EXPECT_TRUE(file.store.contains(QStringLiteral("Settings/UFSeed")));
}

// DefaultDir is taken before the CurrentDir saved by the last run, and "lots", which is no number,
// leaves RanSeed at 100.
TEST(ProgramSettingsTest, AStartFolderWinsAndBadNumbersFallBackToTheirDefaults) {
    SettingsFile file;
    file.store.setValue(QStringLiteral("Settings/DefaultDir"), QStringLiteral("/music/start"));
    file.store.setValue(QStringLiteral("Settings/CurrentDir"), QStringLiteral("/music/last"));
    file.store.setValue(QStringLiteral("Settings/RanSeed"), QStringLiteral("lots"));
    file.store.setValue(QStringLiteral("Settings/MainState"), QStringLiteral("1"));
    const ProgramSettings s = ProgramSettings::read(file.store, QStringLiteral("/opt/vm"));
    EXPECT_EQ(s.CurrentDir, QStringLiteral("/music/start"));
    EXPECT_EQ(s.RanSeed, 100);
    EXPECT_EQ(s.MainState, 1);  // read as stored; only 2 maximises
}

// The settings file is the user's to edit: a number that is no number of its key's range takes the
// key's default, one in range is kept.
TEST(ProgramSettingsTest, EveryNumberOutsideItsRangeTakesItsDefault) {
    // Each case writes one key into a fresh file and compares all fourteen numbers with those read
    // from an empty file. A kept value must differ from the defaults and a refused one must match
    // them, so every kept value here differs from its key's default. The pairs mark the edges:
    // BackColor 16777215 is kept and 16777216 refused, RanSeed -32768 kept and 32768 refused,
    // RunPrgChgChan 63 kept and 64 refused.
    const struct {
        const char* key;
        const char* stored;
        bool kept;
    } cases[] = {
        {"MainLeft", "nan", false},         {"MainLeft", "1e308", false},       {"MainTop", "-inf", false},
        {"MainTop", "-491505", true},       {"MainLeft", "-491521", false},     {"MainState", "70000", false},
        {"BackColor", "-1", false},         {"BackColor", "16777216", false},   {"BackColor", "16777215", true},
        {"Latency", "-5", false},           {"Latency", "1e308", false},        {"Latency", "1000", true},
        {"RunPrgChg", "-1", true},          {"RunPrgChg", "40000", false},      {"RunPrgChgChan", "64", false},
        {"RunPrgChgChan", "63", true},      {"WholeDelay", "-40000", false},    {"RanSeed", "32768", false},
        {"RanSeed", "-32768", true},        {"SysFlags", "4294967296", false}, {"SysFlags", "4294967295", true},
        {"SysFlags", "-1", true},           {"MIDIFlags2", "-2147483649", false}, {"MIDIFlags3", "nan", false},
    };
    // An invalid BackColor counts as 0, so the defaults hold 0 there and any valid colour differs
    // from it.
    auto numbers = [](const ProgramSettings& s) {
        return std::vector<double>{s.MainLeft, s.MainTop, double(s.MainState), double(s.BackColor.isValid() ? s.BackColor.rgb() : 0),
                                   double(s.Latency), double(s.RunPrgChg), double(s.RunPrgChgChan), double(s.WholeDelay),
                                   double(s.RanSeed), double(s.SysFlags), double(s.MIDIFlags[0]), double(s.MIDIFlags[1]),
                                   double(s.MIDIFlags[2]), double(s.MIDIFlags[3])};
    };
    SettingsFile empty;
    const std::vector<double> defaults = numbers(ProgramSettings::read(empty.store, QStringLiteral("/opt/vm")));
    for (const auto& c : cases) {
        SettingsFile file;
        file.store.setValue(QStringLiteral("Settings/") + QLatin1String(c.key), QLatin1String(c.stored));
        const std::vector<double> read = numbers(ProgramSettings::read(file.store, QStringLiteral("/opt/vm")));
        if (c.kept)
            EXPECT_NE(read, defaults) << c.key << " = " << c.stored;
        else
            EXPECT_EQ(read, defaults) << c.key << " = " << c.stored;
    }
}

// After five names the oldest, /a.vmp, has fallen off: e, d, c, b. "/C.VMP" matches "/c.vmp" in
// any case, so that entry moves to the front under the new spelling and the list stays at four.
TEST(RecentFiles, NewestFirstFourAtMostAndTheSameNameInAnyCaseOnce) {
    SettingsFile file;
    CMRU recent(file.store, QStringLiteral("MRU Entries"));
    for (const char* f : {"/a.vmp", "/b.vmp", "/c.vmp", "/d.vmp", "/e.vmp"}) recent.SetMRUList(QString::fromLatin1(f), {});
    recent.SetMRUList(QStringLiteral("/C.VMP"), QStringLiteral("tag"));
    QStringList files;
    for (const auto& e : recent.entries()) files << e.file;
    EXPECT_EQ(files, (QStringList{"/C.VMP", "/e.vmp", "/d.vmp", "/b.vmp"}));
    EXPECT_EQ(recent.entries()[0].tag, QStringLiteral("tag"));

    // /f.vmp pushes /b.vmp off, and the tagged entry moves to second place with its tag.
    recent.SetMRUList(QStringLiteral("/f.vmp"), {});
    EXPECT_EQ(recent.entries()[1].tag, QStringLiteral("tag"));  // the tag moves down with its file
    // An empty name clears the whole list.
    recent.SetMRUList({}, {});
    EXPECT_TRUE(recent.entries().isEmpty());
}

// Only MRU2 is stored, yet it is shown as the first item and the second item is hidden.
TEST(RecentFiles, GapsInTheStoreCloseUpInTheMenu) {
    test::qtApp();
    SettingsFile file;
    file.store.setValue(QStringLiteral("MRU Entries/MRU2"), QStringLiteral("/only.vmp"));
    file.store.setValue(QStringLiteral("MRU Entries/MRUTag2"), QStringLiteral("t2"));
    CMRU recent(file.store, QStringLiteral("MRU Entries"));
    QAction separator, first, second;
    // Item 0 is the separator, shown while any entry exists; items 1 and on carry the entries,
    // with the tag as the action's data.
    recent.setMenuItem(0, &separator);
    recent.setMenuItem(1, &first);
    recent.setMenuItem(2, &second);
    recent.GetMRUList();
    EXPECT_TRUE(separator.isVisible());
    EXPECT_EQ(first.text(), QStringLiteral("&1. /only.vmp"));
    EXPECT_EQ(first.data().toString(), QStringLiteral("t2"));
    EXPECT_FALSE(second.isVisible());
}

// Members are built in declaration order, so the application, settings file and engine exist
// before the Div type is installed and before the window takes the engine and the store.
struct MainWindowTest : ::testing::Test {
    QApplication& app = test::qtApp();
    SettingsFile file;
    Engine engine;
    test::SumType& div = test::install<test::SumType>(engine, TypeId::Div);
    fMain window{engine, file.store};

    void SetUp() override {
        // The flag must be in the store before MDIForm_Load reads the settings.
        file.store.setValue(QStringLiteral("Settings/SysFlags"), 70680 | 0x2000);  // "Keybd Pages" on
        window.MDIForm_Load({});
    }
    void press(int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &down);
    }
    int page() {
        std::lock_guard lock(engine.mutex);
        return engine.modLists.CurrentPage;
    }
};

TEST_F(MainWindowTest, FunctionKeysChangePagesUnlessPageChangeIsLocked) {
    // F12 goes to page 11 and puts 123 on KeyChar; with the page change locked, F2 still puts 113
    // on KeyChar but the page stays at 11.
    press(Qt::Key_F12);
    EXPECT_EQ(page(), 11);
    EXPECT_EQ(engine.modLists.ValueBus[Source::KeyChar], 123 & 127);
    window.setPageChangeLocked(true);
    press(Qt::Key_F2);
    EXPECT_EQ(page(), 11);
    EXPECT_EQ(engine.modLists.ValueBus[Source::KeyChar], 113);
}

TEST_F(MainWindowTest, HeldKeysCountUpToAHundredTwentySevenAndAReleaseClears) {
    // 130 presses with no release stop at 127; one release brings KeyDown back to 0.
    for (int i = 0; i < 130; ++i) press(Qt::Key_A);
    EXPECT_EQ(engine.modLists.ValueBus[Source::KeyDown], 127);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(&window, &up);
    EXPECT_EQ(engine.modLists.ValueBus[Source::KeyDown], 0);
}

TEST_F(MainWindowTest, APageChangeSetsThePageSourceTheBankAndTheEdgePages) {
    // Page 14 lies in the group 12 to 15, which become the edge pages.
    window.NewDisplayLevel(14);
    EXPECT_EQ(engine.modLists.ValueBus[Source::Page], 14);
    EXPECT_EQ(engine.modLists.EdgePages, (std::array<std::int16_t, 4>{12, 13, 14, 15}));
    // Page 13 is in the fourth bank of four (12 to 15); the bank button wraps to the first bank at
    // the same place in its group, 13 - 12 = 1.
    window.NewDisplayLevel(13);
    for (QToolButton* b : window.findChildren<QToolButton*>())
        if (b->toolTip() == QStringLiteral("Change Group of NESW Pages")) b->click();
    EXPECT_EQ(page(), 1);  // bank 4 wraps to bank 1, same direction
}

TEST_F(MainWindowTest, ModifierClickRepeatsTheLastTypeAtTheClick) {
    {
        std::lock_guard lock(engine.mutex);
        div.Create();
    }
    // Ctrl with the right button repeats the last made type, so a second Div appears in slot 1
    // with its corner at the click, and PlaceAtMouse is cleared afterwards.
    emit window.desktop().desktopPressed(Qt::RightButton, Qt::ControlModifier, QPoint(1500, 900), QPoint());
    std::lock_guard lock(engine.mutex);
    ASSERT_NE(div.at(1), nullptr);
    EXPECT_EQ(div.at(1)->Left, 1500);
    EXPECT_EQ(div.at(1)->Top, 900);
    EXPECT_FALSE(engine.modLists.PlaceAtMouse);
}

TEST_F(MainWindowTest, ADismissedPopupCreatesNothingAndForgetsTheClick) {
    // Closing the popup dismisses it with no choice made.
    test::whenModalShows([](QWidget* popup) { popup->close(); });
    emit window.desktop().desktopPressed(Qt::RightButton, Qt::NoModifier, QPoint(600, 600), QPoint(10, 10));
    std::lock_guard lock(engine.mutex);
    EXPECT_FALSE(engine.modLists.PlaceAtMouse);
    EXPECT_FALSE(div.HasInstances());
}

TEST_F(MainWindowTest, TheModulesMenuListsEveryTypeAndEnablesOnlyBuiltOnes) {
    int entries = 0, enabled = 0;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                walk(a->menu());
            } else if (!a->isSeparator()) {
                ++entries;
                enabled += a->isEnabled() ? 1 : 0;
            }
        }
    };
    walk(&window.modulesMenu());
    // The menu lists 189 types, but only Div is installed in this engine, so just one entry is
    // enabled.
    EXPECT_EQ(entries, 189);
    EXPECT_EQ(enabled, 1);
}

TEST_F(MainWindowTest, TheHundredTwentyNinthSnapshotIsRefusedWithAMessage) {
    // After the loop, one more store shows the message and SnapshotCount stays at kSnapshots.
    for (int i = 1; i < kSnapshots; ++i) window.StoreNewSnapshot();
    QString shown;
    test::whenModalShows([&](QWidget* box) {
        shown = static_cast<QMessageBox*>(box)->text();
        box->close();
    });
    window.StoreNewSnapshot();
    EXPECT_EQ(shown, QStringLiteral(" Can't make more patches."));
    EXPECT_EQ(engine.timers.SnapshotCount, kSnapshots);
}

// The library is registered at start-up; the transport sets Run, and RunStop in a slot shows on the button.
TEST_F(MainWindowTest, TheTransportAndTheUserFunctionsFollowEachOther) {
    userfunc::UserFunctions& library = engine.state<userfunc::UserFunctions>();
    // ucParse returns a nonzero handle for a name it knows; zero would mean Run is not registered.
    const int run = library.parser.ucParse("Run");
    ASSERT_NE(run, 0);
    QAction* runStop = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("Run/Stop")) runStop = a;
    ASSERT_NE(runStop, nullptr);

    // Checking the Run/Stop action is what drives the user function's Run value.
    runStop->setChecked(true);
    EXPECT_EQ(library.parser.ucEvaluate(run), 1);
    runStop->setChecked(false);
    EXPECT_EQ(library.parser.ucEvaluate(run), 0);

    {
        std::lock_guard lock(engine.mutex);
        // The expression goes in slot 3 and is evaluated under the engine lock, as the engine's
        // own evaluation would be; RunStop(1) puts 127 on the Run source.
        library.SlotExpr[3] = library.parser.ucParse("fnEval(RunStop(1))");
        library.evaluateFor(userfunc::UFType::UFO, 0, 3);
        EXPECT_EQ(engine.modLists.ValueBus[Source::Run], 127);
    }
    // The button follows the Run source only once queued events are processed.
    QApplication::processEvents();
    EXPECT_TRUE(runStop->isChecked());
    EXPECT_EQ(library.parser.ucEvaluate(run), 0);  // the function shows the state; it is no transport
}

}  // namespace
}  // namespace veltmark
