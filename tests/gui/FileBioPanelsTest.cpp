/*
 * Drives the Sfile, BioSeq and BioFlag panels and the main window's Bio Sequence menu item,
 * checking the data, flags and lamp each action leaves behind. Dialogs are answered through
 * ModalAnswer, which runs its callback on the next dialog of that type, so each answer is built
 * before the click that opens the dialog. Files are written into a QTemporaryDir, so every test
 * starts with an empty folder. Engine state is read and changed only while engine.mutex is held,
 * through the fixture's helpers or explicit lock blocks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QSettings>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "gui/widgets/SourceButton.h"
#include "gui/widgets/ValueBox.h"
#include "engine/SystemSources.h"
#include "gui/widgets/RoundLamp.h"
#include "modules/files/BioFiles.h"
#include "modules/files/FilesCatalog.h"
#include "modules/files/frmBioFlag.h"
#include "modules/files/frmBioSeq.h"
#include "modules/files/fSfileNew.h"
#include "modules/files/frmSfile.h"
#include "platform/LoopbackMidiBackend.h"
#include "shell/fMain.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

// Adds a scratch folder and two helpers that hold engine.mutex for the clock tick and for copying
// a file's bytes.
struct FileBioPanelsTest : test::ClockPanelFixture {
    QTemporaryDir dir;

    void tick() {
        std::lock_guard lock(engine.mutex);
        lists.ClockTick();
    }
    // Copies the bytes out while the lock is held, so the result stays valid after the lock is
    // released.
    std::vector<std::uint8_t> dataOf(SfileInstance& file) {
        std::lock_guard lock(engine.mutex);
        return {file.data().begin(), file.data().end()};
    }
};

TEST_F(FileBioPanelsTest, FileMakesNewDataThroughItsDialog) {
    type<Sfile>(TypeId::Sfile).Create();
    SfileInstance& file = *type<Sfile>(TypeId::Sfile).at(0);
    auto& panel = this->panel<frmSfile>(TypeId::Sfile);
    EXPECT_EQ(panel.caption(0)->text(), "Clk");
    EXPECT_EQ(panel.inputButton(0)->toolTip(), "Strobe to process; Turbo (126)  = continuous");
    EXPECT_EQ(panel.newButton()->text(), "N");
    EXPECT_EQ(panel.getButton()->toolTip(), "Open a file to read; Shift-Click to read from Clipboard");

    QString title;
    ModalAnswer<fSfileNew> answer([&](fSfileNew& d) {
        title = d.windowTitle();
        d.fillOption(1)->click();
        // Picking fill option 1 fills the value box with 255 and option 0 puts back 0.
        EXPECT_EQ(d.valueBox()->text(), "255");
        d.fillOption(0)->click();
        EXPECT_EQ(d.valueBox()->text(), "0");
        d.sizeBox()->setText("3");
        // A value of 300 is typed, yet the data becomes three bytes of 255, so the value is held
        // to one byte's range.
        d.valueBox()->setText("300");
        d.okButton()->click();
    });
    panel.newButton()->click();
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(title, "New Data: File-1");
    EXPECT_EQ(dataOf(file), (std::vector<std::uint8_t>{255, 255, 255}));

    // A cancelled dialog leaves the size at three even though nine was typed.
    ModalAnswer<fSfileNew> cancel([](fSfileNew& d) {
        d.sizeBox()->setText("9");
        d.cancelButton()->click();
    });
    panel.newButton()->click();
    EXPECT_EQ(dataOf(file).size(), 3u);
    tick();
    panel.refresh();
    EXPECT_EQ(panel.outBox()->value(), 127);
    EXPECT_EQ(panel.addressBox()->text(), "0");
}

TEST_F(FileBioPanelsTest, FileDataGoesToAndFromFilesAndTheClipboard) {
    type<Sfile>(TypeId::Sfile).Create();
    SfileInstance& file = *type<Sfile>(TypeId::Sfile).at(0);
    auto& panel = this->panel<frmSfile>(TypeId::Sfile);
    const std::vector<std::uint8_t> bytes{'A', 0xE9, 0x80, '\r', '\n'};
    const QString in = dir.filePath("in.bin");
    std::ofstream(in.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 5);
    panel.takeFile(in);
    EXPECT_EQ(dataOf(file), bytes);
    // An empty path acts as a cancelled choice and a missing file as a failed read; the assertion
    // below shows neither one changes the data.
    panel.takeFile(QString());
    panel.takeFile(dir.filePath("missing.bin"));
    EXPECT_EQ(dataOf(file), bytes) << "a cancelled or failed read keeps the data";

    const QString out = dir.filePath("out.bin");
    panel.saveFile(out);
    std::ifstream saved(out.toStdString(), std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(saved), {}), bytes);

    panel.copyToClipboard();
    // The expected text has five characters, one per byte, so the two high bytes become multi-byte
    // UTF-8 sequences in the clipboard text.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("A\xc3\xa9\xe2\x82\xac\r\n"));
    QApplication::clipboard()->setText("xy");
    panel.takeClipboard();
    // Taking the clipboard replaces the whole data with the two bytes of "xy" rather than adding
    // to it.
    EXPECT_EQ(dataOf(file), (std::vector<std::uint8_t>{'x', 'y'}));
}

TEST_F(FileBioPanelsTest, BioSequencerShowsItsSequenceCodonAndLetter) {
    type<BioSeq>(TypeId::BioSeq).Create();
    BioSeqInstance& seq = *type<BioSeq>(TypeId::BioSeq).at(0);
    auto& panel = this->panel<frmBioSeq>(TypeId::BioSeq);
    EXPECT_EQ(panel.inputButton(5)->toolTip(), "0-23 to select bio sequence to read data from");
    EXPECT_EQ(panel.addressBox(0)->text(), "00000");
    tick();
    panel.refresh();
    EXPECT_EQ(panel.fileLabel()->text(), " <no data>");

    // The bytes of a sequence set file with one entry named by a Windows path; the panel's label
    // shows the name without its folder or extension.
    const std::vector<std::uint8_t> bytes = test::bioFileBytes({{"C:\\bio\\hbb.txt", {28, 9, 53}}});
    const QString path = dir.filePath("set.bst");
    std::ofstream(path.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 
                                                              static_cast<std::streamsize>(bytes.size()));
    {
        std::lock_guard lock(engine.mutex);
        // The load runs under the engine lock; ASSERT stops the test here, as the checks below
        // need the data in place.
        ASSERT_TRUE(LoadBioSequenceFile(engine, path.toStdString()));
    }
    tick();
    panel.refresh();
    EXPECT_EQ(panel.fileLabel()->text(), "0.[3]:hbb");
    EXPECT_EQ(panel.addressBox(0)->text(), "1");
    EXPECT_EQ(panel.addressBox(1)->text(), "ATG");
    EXPECT_EQ(panel.addressBox(2)->text(), "MET");
    EXPECT_EQ(panel.letterBox()->text(), "M");

    panel.stopBox()->click();
    panel.clockBox()->click();
    EXPECT_TRUE(seq.StopAtEnd);
    EXPECT_TRUE(seq.FourClocks);
    {
        std::lock_guard lock(engine.mutex);
        // Options[0] holds both flags: writing 2 there and broadcasting the patch change clears
        // stop-at-end and keeps four clocks, which the refreshed boxes then show.
        seq.rec().Options[0] = 2;
        lists.PatchChangeAll();
    }
    panel.refresh();
    EXPECT_FALSE(panel.stopBox()->isChecked());
    EXPECT_TRUE(panel.clockBox()->isChecked());
}

TEST_F(FileBioPanelsTest, BioFlagsListsTheSequencersAndLightsWithItsOutput) {
    type<BioFlag>(TypeId::BioFlag).Create();
    BioFlagInstance& flag = *type<BioFlag>(TypeId::BioFlag).at(0);
    auto& panel = this->panel<frmBioFlag>(TypeId::BioFlag);
    EXPECT_EQ(panel.sequencerList()->count(), 1);
    EXPECT_EQ(panel.sequencerList()->toolTip(), "Bio Sequencer module to get flags from");
    EXPECT_FALSE(panel.lamp()->lit());
    for (int i = 0; i < 3; ++i) type<BioSeq>(TypeId::BioSeq).Create();
    panel.refresh();
    EXPECT_EQ(panel.sequencerList()->count(), 3);
    // Picking entry 2 makes the flag read sequencer 2, whose status word the loop below sets.
    panel.sequencerList()->activated(2);
    EXPECT_EQ(flag.SeqIndex, 2);

    BioSequenceSet& set = engine.state<BioSequenceSet>();
    const struct {
        std::uint16_t status;
        bool lit;
    } words[] = {{0x0001, true}, {0x0002, true}, {0x0080, true}, {0, false}};
    // With the flag input tied to the Constant0 + 1 system source, the lamp follows sequencer 2's
    // status word: the three non-zero words light it and zero leaves it dark.
    connect(flag, BioFlagInstance::kFlag, systemSourceName(Source::Constant0 + 1));
    for (const auto& w : words) {
        set.BioStatus[2] = w.status;
        tick();
        panel.refresh();
        EXPECT_EQ(panel.lamp()->lit(), w.lit) << w.status;
    }
}

TEST(FileBioMainWindowTest, TheFileMenuLoadsABioSequenceFile) {
    QTemporaryDir dir;
    // The settings go to an INI file inside the temporary folder, so the window reads and writes
    // no settings outside it.
    QSettings store(dir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat);
    Engine engine;
    installModuleTypes(engine);
    // A loopback MIDI backend gives the engine a MIDI backend that opens no device.
    engine.setMidiBackend(std::make_unique<LoopbackMidiBackend>());
    fMain window(engine, store);
    window.MDIForm_Load({});
    const std::vector<std::uint8_t> bytes = test::bioFileBytes({{"menu", {1, 2}}});
    const QString path = dir.filePath("menu.bst");
    std::ofstream(path.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
    QAction* item = nullptr;
    // The menu item is found by its text, ampersand included, and must be enabled once the window
    // has loaded.
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("&Bio Sequence...")) item = a;
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    QString title;
    ModalAnswer<QFileDialog> answer([&](QFileDialog& d) {
        title = d.windowTitle();
        d.selectFile(path);
        // QFileDialog keeps its accept override protected, so the cast reaches the public
        // QDialog::accept, which still dispatches to the file dialog's own accept.
        static_cast<QDialog&>(d).accept();
    });
    item->trigger();
    EXPECT_EQ(title, "Open Bio Sequencer File");
    std::lock_guard lock(engine.mutex);
    EXPECT_EQ(engine.state<BioSequenceSet>().sequence(0).Name, "menu");
}

}  // namespace
}  // namespace veltmark
