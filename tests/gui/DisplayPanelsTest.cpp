/*
 * Checks the panels of the display module types and the main window's tempo box. The test class
 * adds to the clock fixture a tick taken under the engine mutex, and a make helper that creates
 * instance 0 of a type and returns it. Each test connects inputs to named sources, ticks,
 * refreshes the panel and reads its widgets. The Link test uses a named POSIX shared memory area.
 * The last test builds its own engine, settings file and main window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <sys/mman.h>
#include <unistd.h>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/GuiTestSupport.h"
#include "gui/InputColumnPanel.h"
#include "gui/bxc.h"
#include "gui/frmTablaName.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/display/DisplayCatalog.h"
#include "modules/display/frmBits.h"
#include "modules/display/frmMeter.h"
#include "modules/display/frmPitch.h"
#include "modules/display/frmTNames.h"
#include "modules/display/frmTempox.h"
#include "modules/display/frmToneTbl.h"
#include "shell/fMain.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct DisplayPanelsTest : test::ClockPanelFixture {
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    template <class Type>
    auto& make(TypeId id) {
        type<Type>(id).Create();
        return *type<Type>(id).at(0);
    }
};

// The connect window chooses the source of a Meter input; the bar follows it at the next update.
TEST_F(DisplayPanelsTest, AMeterInputIsConnectedInTheConnectWindowAndItsBarFollows) {
    make<Meter>(TypeId::Meter);
    auto& panel = this->panel<frmMeter>(TypeId::Meter);
    QString caption;
    ModalAnswer<bxc> answer([&](bxc& d) {
        caption = d.windowTitle();
        emit d.list()->itemClicked(d.list()->findItems(QStringLiteral(" mid (64)"), Qt::MatchExactly).value(0));
    });
    // Button 2 belongs to the third input, which is why the window title says Input 3.
    panel.inputButton(2)->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(caption, "Connect: Meter-1 Input 3");
    EXPECT_EQ(panel.inputButton(2)->text(), " mid (64)");
    // The bar keeps its old value until both a tick and a refresh have run.
    EXPECT_EQ(panel.level(2)->value(), 0);
    tick();
    panel.refresh();
    EXPECT_EQ(panel.level(2)->value(), 64);
    EXPECT_EQ(panel.level(0)->value(), 0);
}

TEST_F(DisplayPanelsTest, PitchAndBitsShowTheirInput) {
    auto& pitch = make<Pitch>(TypeId::Pitch);
    auto& bits = make<Bits>(TypeId::Bits);
    auto& pitchPanel = this->panel<frmPitch>(TypeId::Pitch);
    auto& bitsPanel = this->panel<frmBits>(TypeId::Bits);
    EXPECT_EQ(pitchPanel.pitchLabel()->text(), "Cn : 0");
    connect(pitch, 0, "~ 127");
    connect(bits, 0, "~  85");
    tick();
    pitchPanel.refresh();
    bitsPanel.refresh();
    EXPECT_EQ(pitchPanel.pitchLabel()->text(), "Gn : 10");
    EXPECT_EQ(pitchPanel.valueLabel()->text(), "127");
    EXPECT_EQ(bitsPanel.valueLabel()->text(), "85");
    std::vector<bool> lit;
    // Bits 6 down to 0 of 85 read 1010101, so every other lamp is lit.
    for (int bit = 6; bit >= 0; --bit) lit.push_back(bitsPanel.lit(bit));
    EXPECT_EQ(lit, (std::vector<bool>{true, false, true, false, true, false, true}));

    // 64 sets only bit 6, so all lower lamps go dark.
    connect(bits, 0, "~  64");
    tick();
    bitsPanel.refresh();
    EXPECT_TRUE(bitsPanel.lit(6));
    for (int bit = 0; bit < 6; ++bit) EXPECT_FALSE(bitsPanel.lit(bit)) << bit;
}

// The enable switch of Tempo stops it; the box shows the tempo a strobe would send.
TEST_F(DisplayPanelsTest, TempoShowsItsTempoAndItsSwitchTurnsItOff) {
    auto& tempo = make<Tempox>(TypeId::Tempox);
    auto& panel = this->panel<frmTempox>(TypeId::Tempox);
    EXPECT_EQ(panel.tempoLabel()->text(), "128");
    connect(tempo, 0, "~  50");
    tick();
    panel.refresh();
    EXPECT_EQ(panel.tempoLabel()->text(), "100");
    // The switch clears On, and after that an input of 60 leaves the box at 100.
    panel.enableSwitch()->click();
    EXPECT_EQ(type<Tempox>(TypeId::Tempox).Recs[0].On, 0);
    connect(tempo, 0, "~  60");
    tick();
    panel.refresh();
    EXPECT_EQ(panel.tempoLabel()->text(), "100");
}

TEST_F(DisplayPanelsTest, ToneTableShowsTheOutputAndTheTablesNameAndItsBoxSwitchesToNum) {
    // Table 0 maps 127 to 11; the box shows 11, and shows 12 once it is switched to Num.
    engine.tables.Tuning.value(0, 127) = 11;
    engine.tables.Tuning.Names[0] = "Twelve              ";
    make<ToneTbl>(TypeId::ToneTbl);
    auto& panel = this->panel<frmToneTbl>(TypeId::ToneTbl);
    tick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 11);
    EXPECT_EQ(panel.tableLabel()->text(), "Twelve              ");
    panel.countsBox()->click();
    EXPECT_EQ(panel.countsBox()->text(), "Num");
    tick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 12);
}

// The button opens the names in the table editor on the selected slot; a name given there shows once it
// closes and marks the patch modified, and values edited there are dropped.
TEST_F(DisplayPanelsTest, TNamesEditsItsNamesInTheTableEditor) {
    auto& names = make<Tnames>(TypeId::Tnames);
    // Constant 2 on input 0 selects slot 2, which the button shows and the editor opens on.
    connect(names, 0, "~   2");
    auto& panel = this->panel<frmTNames>(TypeId::Tnames);
    tick();
    panel.refresh();
    EXPECT_EQ(panel.tableButton()->text(), "2");
    EXPECT_EQ(panel.slotName()->text(), "");
    // The flag is cleared so the check after the editor closes sees only the editor's change.
    engine.utilities.SetModified(false);

    ModalAnswer<frmTablaName> answer([&](frmTablaName& editor) {
        EXPECT_EQ(editor.CurrentPage(), 2);
        editor.findChild<QLineEdit*>(QStringLiteral("txTable"))->setText(QStringLiteral("Strings"));
        editor.findChild<QPushButton*>(QStringLiteral("Command1"))->click();  // Name
        editor.findChild<QPushButton*>(QStringLiteral("Command2"))->click();  // Exit
    });
    panel.tableButton()->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_TRUE(engine.utilities.ChangedSinceSave);
    // The name is stored padded with spaces to 20 characters and is shown trimmed in the slot
    // label.
    EXPECT_EQ(type<Tnames>(TypeId::Tnames).Recs[0].TableName[2], "Strings             ");
    tick();
    panel.refresh();
    EXPECT_EQ(panel.slotName()->text(), "Strings");
}

TEST_F(DisplayPanelsTest, LinkShowsItsChannelsContent) {
    // The process id makes the area name unique per run, and the area is unlinked at the end.
    const std::string area = "/VeltmarkLinkPanelTest-" + std::to_string(getpid());
    engine.state<LinkMemory>().Name = area;
    auto& link = make<IPLink>(TypeId::IPLink);
    // Puts 42 into channel 0 of the area before the panel is made; the tick then brings it to the
    // output.
    engine.state<LinkMemory>().set(0, 42);
    auto& panel = this->panel<InputColumnPanel<IPLinkInstance>>(TypeId::IPLink);
    EXPECT_EQ(panel.caption(0)->text(), "Send");
    EXPECT_EQ(panel.caption(1)->text(), "Chan");
    tick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 42);
    EXPECT_EQ(link.output(), 42);
    engine.state<LinkMemory>().close();
    shm_unlink(area.c_str());
}

// A tempo set by a Tempo module on the tick reaches the main window's tempo box.
TEST(DisplayMainWindowTest, TheMainWindowFollowsATempoSetByAModule) {
    test::qtApp();
    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat);
    Engine engine;
    installModuleTypes(engine);
    fMain window(engine, store);
    window.MDIForm_Load({});
    QSpinBox* box = nullptr;
    // The tempo box is found by its tool tip, since it has no object name used here.
    for (QSpinBox* b : window.findChildren<QSpinBox*>())
        if (b->toolTip() == QStringLiteral("Change Tempo")) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->value(), 120);
    {
        std::lock_guard lock(engine.mutex);
        // The timers are stopped so only these hand-run ticks change the tempo.
        engine.clock.StopTimers();
        auto& tempos = dynamic_cast<Tempox&>(*engine.type(TypeId::Tempox));
        tempos.Create();
        TempoxInstance& tempo = *tempos.at(0);
        // The tempo input is read on one tick, and switching the strobe on at the next tick sends
        // it: 45 sets Tempo to 90.
        tempo.connectInput(TempoxInstance::kTempo, static_cast<std::int16_t>(engine.modLists.findSorted("~  45")));
        engine.modLists.ClockTick();
        tempo.connectInput(TempoxInstance::kStrobe, static_cast<std::int16_t>(engine.modLists.findSorted(" On (127)")));
        engine.modLists.ClockTick();
        EXPECT_EQ(engine.timers.Tempo, 90);
    }
    // The box follows the tempo only once pending events have been processed.
    QApplication::processEvents();
    EXPECT_EQ(box->value(), 90);
}

}  // namespace
}  // namespace veltmark
