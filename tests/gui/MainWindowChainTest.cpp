// The running program with the file modules' main-window parts: a Chain strobed by a Clock opens the next
// patch or ends the program, and the File menu opens the MIDI-file import window.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "engine/Engine.h"
#include "gui/GuiTest.h"
#include "jack/PatchMaker.h"
#include "modules/files/Chain.h"
#include "modules/files/frmMIDIFileRead.h"
#include "platform/LoopbackMidiBackend.h"
#include "shell/fMain.h"

namespace veltmark {
namespace {

using test::ModalAnswer;
using test::PatchMaker;

struct MainWindowChainTest : ::testing::Test {
    QTemporaryDir dir;
    QSettings store{dir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat};
    Engine engine;
    std::unique_ptr<fMain> window;

    MainWindowChainTest() {
        installModuleTypes(engine);
        auto backend = std::make_unique<LoopbackMidiBackend>();
        backend->addDevice("Synth");
        engine.setMidiBackend(std::move(backend));
        store.setValue(QStringLiteral("Settings/MidiOutPort0"), QStringLiteral("Synth"));
    }
    void start(const std::string& commandLine) {
        window = std::make_unique<fMain>(engine, store);
        window->MDIForm_Load(QString::fromStdString(commandLine));
        window->show();
    }
    // A patch whose Chain, strobed by a running Clock with its Safety on, asks for next (the exit entry
    // when next is null). The Clock strobes again before the window's 100 ms wait is over.
    std::string chainPatch(const char* name, const std::string* next) {
        PatchMaker patch;
        patch.clock("~   6");
        auto& chain = patch.add<Chain>(TypeId::Chain);
        chain.connectInput(ChainInstance::kStrobe, patch.position("Clock-1"));
        chain.connectInput(ChainInstance::kSafety, patch.position("~ 127"));
        chain.chooseFile(next);
        patch.engine.modLists.PatchStoreAll();
        return patch.save(dir, name);
    }
    std::string patchFile() {
        std::lock_guard lock(engine.mutex);
        return engine.utilities.PatchFileName;
    }
};

TEST_F(MainWindowChainTest, AStrobedChainOpensTheNextPatch) {
    PatchMaker last;
    last.clock("~  12");
    last.engine.modLists.PatchStoreAll();
    const std::string next = last.save(dir, "next.vmp");
    const std::string first = chainPatch("first.vmp", &next);
    start(first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return patchFile() == next; }, 5000)) << patchFile();
    std::lock_guard lock(engine.mutex);
    EXPECT_FALSE(engine.type(TypeId::Chain)->HasInstances()) << "the next patch replaced the first";
    EXPECT_TRUE(engine.type(TypeId::Clock)->HasInstances());
}

TEST_F(MainWindowChainTest, AStrobedChainOnTheExitEntryEndsTheProgram) {
    start(chainPatch("last.vmp", nullptr));
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
}

TEST_F(MainWindowChainTest, ImportMidiFileOpensTheImportWindowOverTheMainWindow) {
    start(std::string());
    QAction* import = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (item->text() == QStringLiteral("Import &MIDI File...")) import = item;
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->isEnabled());
    QWidget* owner = nullptr;
    ModalAnswer<frmMIDIFileRead> shown([&](frmMIDIFileRead& w) {
        owner = w.parentWidget();
        w.findChild<QPushButton*>(QStringLiteral("btnExit"))->click();
    });
    import->trigger();
    EXPECT_TRUE(shown.answered);
    EXPECT_EQ(owner, window.get());
    EXPECT_EQ(window->findChild<frmMIDIFileRead*>(), nullptr) << "closing discards the window";
}

}  // namespace
}  // namespace veltmark
