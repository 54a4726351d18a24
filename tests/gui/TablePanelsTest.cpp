/*
 * GoogleTest cases cover the table module panels Tablx, TWrite and TFit. The fixture creates an
 * instance and wires system constant sources to its inputs. It advances the engine one tick under
 * the engine mutex before the panels are read. The cases check the labels and values each panel
 * shows, the fill editor that the Fill button opens, and the table editor that the table button
 * opens. Fill works on the table shown when it opened; Load Default renames open panels after
 * clock ticks.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/SystemSources.h"
#include "files/AuxFiles.h"
#include "files/TableEditor.h"
#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/fill/FillDialog.h"
#include "gui/frmTablaName.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "modules/steps/UpdateSeq.h"
#include "modules/tables/TableCatalog.h"
#include "modules/tables/frmTWrite.h"
#include "modules/tables/frmTablePanel.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct TablePanelsTest : test::ClockPanelFixture {
    TableSet& store = engine.tables.Tables;

    template <class Type>
    auto& create(TypeId id) {
        type<Type>(id).Create();
        // Each test creates one instance of each type, so at(0) is the one just created.
        return *type<Type>(id).at(0);
    }
    void connectConstant(ModuleInstance& m, int input, int value) {
        std::lock_guard lock(engine.mutex);
        // Constant0 + value selects the system source that always outputs value, so wiring 3 makes
        // the input read 3.
        connect(m, input, systemSourceName(Source::Constant0 + value));
    }
    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    // The whole tick handler, which also moves the table editor's notice on.
    void clockTick() {
        std::lock_guard lock(engine.mutex);
        // Unlike tick(), this runs the tempo tick handler, so the table editor's change notice
        // also reaches the panels.
        engine.clock.OnTempoTick();
    }
};

TEST_F(TablePanelsTest, ThePanelsShowTheirTableItsNameAndTheirValues) {
    store.Names[2] = TableName("Bass Line");
    store.value(2, 3) = 64;
    auto& table = create<Tablx>(TypeId::Tablx);
    auto& write = create<TWrite>(TypeId::TWrite);
    create<TFit>(TypeId::TFit);
    connectConstant(table, TablxInstance::kStep, 3);
    connectConstant(table, TablxInstance::kTable, 2);
    connectConstant(write, TWriteInstance::kStep, 3);
    connectConstant(write, TWriteInstance::kTable, 2);
    connectConstant(write, TWriteInstance::kValue, 70);
    tick();

    auto& tablePanel = panel<frmTablePanel<TablxInstance>>(TypeId::Tablx);
    EXPECT_EQ(tablePanel.tableButton()->text(), "2");
    EXPECT_EQ(tablePanel.tableButton()->toolTip(), "Table");
    EXPECT_EQ(tablePanel.tableName()->text(), "Bass Line");
    EXPECT_EQ(tablePanel.fillButton()->text(), "Fill");
    // The output reads step 3 of table 2, the 64 stored above.
    EXPECT_EQ(tablePanel.outBox()->text(), "64");
    EXPECT_EQ(tablePanel.inputButton(TablxInstance::kTable)->toolTip(), "Select Table Number");

    auto& writePanel = panel<frmTWrite>(TypeId::TWrite);
    EXPECT_EQ(writePanel.stepBox()->text(), "3");
    EXPECT_EQ(writePanel.inputBox()->text(), "70");
    // TWrite writes only on a 0-to-nonzero clock, and its clock input is unwired, so step 3 keeps
    // 64 instead of 70.
    EXPECT_EQ(writePanel.outBox()->text(), "64") << "no write without a rising clock";
    EXPECT_EQ(writePanel.caption(TWriteInstance::kClock)->text(), "Write");
    EXPECT_EQ(writePanel.inputButton(TWriteInstance::kClock)->toolTip(),
              "Write Clock: 0 to NZ transition or Turbo (126)  causes input to be written to table step");

    auto& fitPanel = panel<frmTablePanel<TFitInstance>>(TypeId::TFit);
    // An unwired TFit shows table 0.
    EXPECT_EQ(fitPanel.tableButton()->text(), "0");
    EXPECT_EQ(fitPanel.tableName()->text(), "");
}

// The fill editor edits the table the panel showed when it opened, even after the table input moved.
TEST_F(TablePanelsTest, FillOpensTheFillEditorOnTheShownTableAndCancelRestoresIt) {
    auto& table = create<Tablx>(TypeId::Tablx);
    for (int s = 0; s < kTableSteps; ++s) {
        store.value(5, s) = static_cast<std::uint8_t>(s);
        store.value(6, s) = 9;
    }
    connectConstant(table, TablxInstance::kTable, 5);
    tick();
    auto& tablePanel = panel<frmTablePanel<TablxInstance>>(TypeId::Tablx);

    QString caption;
    ModalAnswer<FillDialog> cancel([&](FillDialog& d) {
        caption = d.windowTitle();
        // The table input moves to 6 while the editor is open, but Erase still clears table 5, the
        // table shown when the editor opened.
        connectConstant(table, TablxInstance::kTable, 6);
        tick();
        d.Command_Click(19);  // "Erase": Start to End, the whole table, to 0
        // The fill editor writes to the store as it edits, before OK or Cancel.
        EXPECT_EQ(store.value(5, 20), 0);
        EXPECT_EQ(store.value(6, 20), 9);
        d.Command_Click(13);  // "Cancel"
    });
    tablePanel.fillButton()->click();
    ASSERT_TRUE(cancel.answered);
    EXPECT_EQ(caption, "Fill: Table-1");
    // Cancel restores table 5's values, where step 20 held 20.
    EXPECT_EQ(store.value(5, 20), 20);
    EXPECT_EQ(store.value(6, 20), 9);
    // After Cancel, the fill slot for Tablx no longer has a fill pending.
    EXPECT_FALSE(engine.state<UpdateSeq>().FillPending[fillSlot(TypeId::Tablx)]);
}

// "Load Default" in the table editor that a panel opened renames that panel within two ticks, with the
// editor still open.
TEST_F(TablePanelsTest, TheTableButtonOpensTheTableEditorWhoseLoadDefaultRenamesThePanels) {
    QTemporaryDir folder;
    engine.folders = {folder.filePath(QStringLiteral("program")).toStdString(), folder.filePath(QStringLiteral("user")).toStdString()};
    QDir(folder.path()).mkdir(QStringLiteral("program"));
    TableSet defaults;
    for (int t = 0; t < kTables; ++t) defaults.Names[t] = TableName("Default " + std::to_string(t));
    // Every page in the default file gets its own name, so the new name of table 3 and of table 4
    // can each be checked.
    ASSERT_TRUE(writeTableFile(std::filesystem::path(engine.folders.program) / "default.tbl", defaults));
    store.Names[3] = TableName("Old Three");
    store.Names[4] = TableName("Old Four");

    auto& table = create<Tablx>(TypeId::Tablx);
    auto& fit = create<TFit>(TypeId::TFit);
    connectConstant(table, TablxInstance::kTable, 3);
    connectConstant(fit, TFitInstance::kTable, 4);
    tick();
    auto& tablePanel = panel<frmTablePanel<TablxInstance>>(TypeId::Tablx);
    auto& fitPanel = panel<frmTablePanel<TFitInstance>>(TypeId::TFit);
    EXPECT_EQ(tablePanel.tableName()->text(), "Old Three");

    int page = -1;
    QString tableShown;
    QString fitShown;
    ModalAnswer<frmTablaName> loadDefault([&](frmTablaName& d) {
        // The editor opens on the panel's table, which is 3.
        page = d.CurrentPage();
        d.findChild<QPushButton*>(QStringLiteral("btnLoadDefault"))->click();
        clockTick();
        // Two tempo ticks let the Load Default notice reach the panels, and refresh() then shows
        // the new names.
        clockTick();
        tablePanel.refresh();
        fitPanel.refresh();
        tableShown = tablePanel.tableName()->text();
        fitShown = fitPanel.tableName()->text();
        d.accept();
    });
    tablePanel.tableButton()->click();
    ASSERT_TRUE(loadDefault.answered);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(tableShown, "Default 3");
    EXPECT_EQ(fitShown, "Default 4");
    // Load Default changes names but not the wiring, so the button still reads table 3.
    EXPECT_EQ(tablePanel.tableButton()->text(), "3");
}

}  // namespace
}  // namespace veltmark
