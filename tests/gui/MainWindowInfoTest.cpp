// The running program opens a module file with notes and pictures from its command line and shows them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "engine/Engine.h"
#include "files/PatchWriter.h"
#include "gui/Desktop.h"
#include "gui/GuiTest.h"
#include "modules/Catalog.h"
#include "modules/display/DisplayCatalog.h"
#include "modules/display/frmInfo.h"
#include "modules/display/frmInfoButPic.h"
#include "modules/display/frmInfoButton.h"
#include "modules/display/frmInfoPic.h"
#include "platform/LoopbackMidiBackend.h"
#include "shell/fMain.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

struct MainWindowInfoTest : ::testing::Test {
    QTemporaryDir dir;
    QString before = QDir::currentPath();
    QSettings store{dir.filePath(QStringLiteral("veltmark.ini")), QSettings::IniFormat};
    Engine engine;
    std::unique_ptr<fMain> window;

    MainWindowInfoTest() {
        installModuleTypes(engine);
        engine.setMidiBackend(std::make_unique<LoopbackMidiBackend>());
    }
    ~MainWindowInfoTest() override {
        window.reset();
        QDir::setCurrent(before);
    }
    template <class Panel>
    Panel* panel(TypeId type) {
        Panel* found = nullptr;
        // A panel that never appears is null, which the callers' checks report.
        (void)QTest::qWaitFor([&] { return (found = dynamic_cast<Panel*>(window->desktop().panel(type, 0))) != nullptr; }, 5000);
        return found;
    }
};

// The patch names its pictures by a Windows path; the program, started in the patch's folder, finds them
// there by their bare names.
void writeNotesPatch(const QString& file, const QString& folder) {
    QImage dot(12, 9, QImage::Format_RGB32);
    dot.fill(qRgb(0, 128, 255));
    ASSERT_TRUE(dot.save(folder + QStringLiteral("/dot.png"), "PNG"));
    Engine maker;
    installModuleTypes(maker);
    DisplayTypes::forEach([&]<class Type>(TypeId id) {
        if (id == TypeId::Info || id == TypeId::InfoButton || id == TypeId::InfoPic || id == TypeId::InfoButPic)
            maker.type(id)->Create();
    });
    dynamic_cast<Info&>(*maker.type(TypeId::Info)).at(0)->typeText("Bass on channel 2\nDrums on 10");
    dynamic_cast<InfoButton&>(*maker.type(TypeId::InfoButton)).at(0)->closed("Read me first", 3000, 2000);
    auto& pictures = dynamic_cast<InfoPic&>(*maker.type(TypeId::InfoPic));
    pictures.Recs[0].Content = "C:\\Pictures\\dot.png";
    pictures.at(0)->setSize(0, 0);  // sized by the picture when it is read
    dynamic_cast<InfoButPic&>(*maker.type(TypeId::InfoButPic)).at(0)->choose("C:\\Pictures\\dot.png");
    const auto bytes = patchImage(maker);
    ASSERT_TRUE(bytes);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<qint64>(bytes->size()));
}

TEST_F(MainWindowInfoTest, APatchOnTheCommandLineShowsItsNotesAndPictures) {
    QDir(dir.path()).mkpath(QStringLiteral("song"));
    const QString folder = dir.filePath(QStringLiteral("song"));
    writeNotesPatch(folder + QStringLiteral("/notes.vmp"), folder);
    QDir::setCurrent(folder);
    window = std::make_unique<fMain>(engine, store);
    window->MDIForm_Load(QStringLiteral("notes.vmp"));

    auto* box = panel<frmInfo>(TypeId::Info);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textArea()->toPlainText(), "Bass on channel 2\nDrums on 10");

    auto* picture = panel<frmInfoPic>(TypeId::InfoPic);
    ASSERT_NE(picture, nullptr);
    picture->refresh();
    EXPECT_EQ(picture->pictureArea()->pixmap().size(), QSize(12, 9));
    EXPECT_EQ(picture->size(), QSize(12, 10)) << "180 x 150 twips";
    EXPECT_EQ(picture->pictureArea()->pixmap().toImage().pixel(3, 3), qRgb(0, 128, 255));

    QString text;
    ModalAnswer<frmInfoButtonText> read([&](frmInfoButtonText& w) {
        text = w.textArea()->toPlainText();
        w.reject();
    });
    auto* info = panel<frmInfoButton>(TypeId::InfoButton);
    ASSERT_NE(info, nullptr);
    info->infoButton()->click();
    EXPECT_TRUE(read.answered);
    EXPECT_EQ(text, "Read me first");

    QSize shown;
    QString caption;
    ModalAnswer<frmInfoButPicImage> view([&](frmInfoButPicImage& w) {
        shown = w.pictureArea()->pixmap().size();
        caption = w.windowTitle();
        w.reject();
    });
    auto* button = panel<frmInfoButPic>(TypeId::InfoButPic);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button->pictureButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.answered; }, 5000));
    EXPECT_EQ(shown, QSize(12, 9));
    EXPECT_EQ(caption, "dot.png");

    std::lock_guard lock(engine.mutex);
    EXPECT_FALSE(engine.utilities.ChangedSinceSave);
}

}  // namespace
}  // namespace veltmark
