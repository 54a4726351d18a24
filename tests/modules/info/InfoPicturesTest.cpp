#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <limits>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/Catalog.h"
#include "modules/display/DisplayCatalog.h"

namespace veltmark {
namespace {

// Pictures in a folder of their own, which is the current folder while the test runs, and a second folder
// beside it for stored names that point elsewhere.
struct InfoPicturesTest : ::testing::Test {
    QTemporaryDir dir;
    QString before = QDir::currentPath();
    Engine engine;
    InfoPic& pictures = dynamic_cast<InfoPic&>(*(installModuleTypes(engine), engine.type(TypeId::InfoPic)));
    InfoButPic& buttons = dynamic_cast<InfoButPic&>(*engine.type(TypeId::InfoButPic));

    InfoPicturesTest() {
        QDir(dir.path()).mkpath(QStringLiteral("here"));
        QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
        QDir::setCurrent(dir.filePath(QStringLiteral("here")));
    }
    ~InfoPicturesTest() override { QDir::setCurrent(before); }

    bool modified() const { return engine.utilities.ChangedSinceSave; }
    // A picture of the given size in one colour, saved as PNG; returns its full name.
    std::string picture(const char* name, int width, int height, QRgb colour = qRgb(10, 20, 30)) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir::current().absoluteFilePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toStdString();
    }
    std::string file(const char* name, const QByteArray& bytes) {
        const QString path = QDir::current().absoluteFilePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path.toStdString();
    }
    InfoPicInstance& newPicture() {
        pictures.Create();
        return *pictures.at(pictures.slotCount() - 1);
    }
    static bool choose(InfoPicInstance& note, const std::string& file) { return note.choose(file, readNamedPicture(file)); }
};

// A BMP header that claims 30,000 x 30,000 pixels of 24 bits, with no pixels behind it.
QByteArray hugeBitmapHeader() {
    QByteArray bytes(54, '\0');
    auto put32 = [&](int at, std::uint32_t v) { qToLittleEndian<std::uint32_t>(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54u + 30000u * 30000u * 3u);
    put32(10, 54);
    put32(14, 40);
    put32(18, 30000);
    put32(22, 30000);
    qToLittleEndian<std::uint16_t>(1, bytes.data() + 26);
    qToLittleEndian<std::uint16_t>(24, bytes.data() + 28);
    return bytes;
}

TEST_F(InfoPicturesTest, APictureSizesThePanelAt15TwipsAPixelAndAtLeast150) {
    InfoPicInstance& note = newPicture();
    EXPECT_EQ(pictures.Recs[0].Name, "InfoPic-1");
    EXPECT_EQ(pictures.Recs[0].Width, 720) << "a new one keeps its designed size";
    const struct {
        int width, height;
        std::int32_t twipsWide, twipsHigh;
    } cases[] = {{8, 8, 150, 150}, {11, 11, 165, 165}, {10, 10, 150, 150}, {40, 3, 600, 150}};
    for (const auto& c : cases) {
        const std::string name = picture("p.png", c.width, c.height);
        ASSERT_TRUE(choose(note, name));
        EXPECT_EQ(pictures.Recs[0].Width, c.twipsWide) << c.width;
        EXPECT_EQ(pictures.Recs[0].Height, c.twipsHigh) << c.height;
    }
    EXPECT_EQ(note.pictureTip(), "InfoPic-1 (40x3) p.png") << "the bare name in the current folder is taken";
}

// The bare name in the current folder wins over the stored path; names from Windows split at "\".
TEST_F(InfoPicturesTest, AStoredNameFindsItsBareNameInTheCurrentFolderFirst) {
    const std::string away = dir.filePath(QStringLiteral("elsewhere/a.png")).toStdString();
    QImage(3, 2, QImage::Format_RGB32).save(QString::fromStdString(away), "PNG");
    const struct {
        std::string stored;
        bool copyHere;
        std::string found;
    } cases[] = {
        {away, false, away},
        {away, true, "a.png"},
        {"C:\\Pictures\\a.png", true, "a.png"},
        {"C:\\Pictures\\a.png", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        QFile::remove(QStringLiteral("a.png"));
        if (c.copyHere) picture("a.png", 12, 12);
        EXPECT_EQ(findPictureFile(c.stored), c.found) << c.stored << " " << c.copyHere;
    }
    // A folder of that name is no picture file.
    QFile::remove(QStringLiteral("a.png"));
    QDir().mkpath(QStringLiteral("a.png"));
    EXPECT_EQ(findPictureFile(away), away);
    EXPECT_EQ(bareFileName("C:\\x/y\\z.bmp"), "z.bmp");
}

// A file that cannot be read keeps the picture, its size and the stored name, and marks nothing; a header
// that claims a huge picture is refused without being obeyed.
TEST_F(InfoPicturesTest, AFileThatIsNoReadablePictureChangesNothing) {
    InfoPicInstance& note = newPicture();
    const std::string good = picture("good.png", 20, 20);
    ASSERT_TRUE(choose(note, good));
    engine.utilities.SetModified(false);
    const std::string unreadable[] = {
        file("text.png", "not a picture"),
        file("huge.bmp", hugeBitmapHeader()),
        (dir.path() + QStringLiteral("/here")).toStdString(),
        "/no/such/file.png",
    };
    for (const std::string& name : unreadable) {
        EXPECT_FALSE(choose(note, name)) << name;
        EXPECT_EQ(note.fileName(), good);
        EXPECT_EQ(note.picture().size(), QSize(20, 20));
        EXPECT_EQ(pictures.Recs[0].Width, 300);
        EXPECT_FALSE(modified()) << name;
    }
    EXPECT_TRUE(readPictureFile(file("huge.bmp", hugeBitmapHeader())).isNull());
}

TEST_F(InfoPicturesTest, ChoosingAPictureMarksThePatchModified) {
    InfoPicInstance& note = newPicture();
    buttons.Create();
    engine.utilities.SetModified(false);
    ASSERT_TRUE(choose(note, picture("p.png", 4, 4)));
    EXPECT_TRUE(modified());
    engine.utilities.SetModified(false);
    buttons.at(0)->choose(picture("q.png", 4, 4));
    EXPECT_TRUE(modified());
}

// Pixels count from the picture's top left corner; a point is rounded to the nearest pixel.
TEST_F(InfoPicturesTest, APixelReadsAsRedPlus256GreenPlus65536BlueAndOutsideAsMinusOne) {
    EXPECT_EQ(infoPicture(engine, 0), nullptr) << "no Info Picture yet";
    InfoPicInstance& note = newPicture();
    ASSERT_EQ(infoPicture(engine, 0), &note);
    EXPECT_EQ(note.pixelAt(0, 0), -1) << "no picture yet";
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    image.setPixel(2, 1, qRgb(255, 128, 7));
    const std::string name = QDir::current().absoluteFilePath(QStringLiteral("dots.png")).toStdString();
    ASSERT_TRUE(image.save(QString::fromStdString(name), "PNG"));
    ASSERT_TRUE(choose(note, name));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float x, y;
        std::int32_t colour;
    } cases[] = {
        {0, 0, 1 + 256 * 2 + 65536 * 3}, {2, 1, 255 + 256 * 128 + 65536 * 7}, {1.6f, 0.5f, 1 + 256 * 2 + 65536 * 3},
        {1.6f, 0.6f, 255 + 256 * 128 + 65536 * 7}, {-0.4f, 0, 1 + 256 * 2 + 65536 * 3}, {-1, 0, -1}, {3, 0, -1},
        {0, 2, -1}, {0, -1, -1}, {1e9f, 0, -1}, {nan, 0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(note.pixelAt(c.x, c.y), c.colour) << c.x << ", " << c.y;

    EXPECT_EQ(infoPicture(engine, 1), nullptr);
    EXPECT_EQ(infoPicture(engine, -1), nullptr);
    pictures.Unload(0);
    EXPECT_EQ(infoPicture(engine, 0), nullptr) << "deleted";
}

// A loaded picture is read again by name, and the size it was saved with wins over the picture's; a file
// gone meanwhile leaves an empty panel of that size. Loading marks nothing.
TEST_F(InfoPicturesTest, ALoadReadsThePictureAgainAndKeepsTheStoredSize) {
    InfoPicInstance& note = newPicture();
    const std::string name = picture("p.png", 30, 20);
    ASSERT_TRUE(choose(note, name));
    note.setSize(900, 600);
    const std::vector<std::uint8_t> saved = *patchImage(engine);

    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_FALSE(modified());
    EXPECT_EQ(pictures.at(0)->picture().size(), QSize(30, 20));
    EXPECT_EQ(pictures.Recs[0].Width, 900);
    EXPECT_EQ(pictures.Recs[0].Height, 600);

    QFile::remove(QString::fromStdString(name));
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    EXPECT_TRUE(pictures.at(0)->picture().isNull());
    EXPECT_EQ(pictures.at(0)->fileName(), name);
    EXPECT_EQ(pictures.Recs[0].Width, 900);
}

// An Info Box or Info Picture left past a desktop edge while page flip was off goes to the page beyond that
// edge at the first tick after page flip is turned on; nothing moves while it is off.
TEST_F(InfoPicturesTest, AFreeNoteLeftPastAnEdgeFlipsAtTheNextTickOncePageFlipIsOn) {
    ModLists& lists = engine.modLists;
    lists.EdgeRight = 9000;
    lists.EdgeBottom = 6000;
    lists.EdgePages = {4, 5, 6, 7};
    engine.type(TypeId::Info)->Create();
    pictures.Create();
    const struct {
        TypeId type;
        std::int32_t left, top;
        std::int16_t page;
    } cases[] = {{TypeId::Info, 8000, 100, 5}, {TypeId::InfoPic, -30, 100, 7}, {TypeId::Info, 100, -15, 4},
                 {TypeId::InfoPic, 100, 5500, 6}, {TypeId::Info, 100, 100, 0}};
    for (const auto& c : cases) {
        ModuleTypeProcs& type = *engine.type(c.type);
        type.head(0).Page = 0;
        ModuleInstance& note = *type.instance(0);
        engine.utilities.PageFlip = false;
        note.Left = c.left;
        note.Top = c.top;
        lists.ClockTick();
        EXPECT_EQ(type.head(0).Page, 0) << "page flip off";
        engine.utilities.PageFlip = true;
        lists.ClockTick();
        EXPECT_EQ(type.head(0).Page, c.page) << c.left << ", " << c.top;
    }
    EXPECT_EQ(pictures.at(0)->Flips, 2u);
}

TEST_F(InfoPicturesTest, APicButtonIsListedAsBPicAndTakesOnlyReadablePictures) {
    buttons.Create();
    EXPECT_EQ(buttons.Recs[0].Name, "PicBtn-1");
    std::vector<std::string> names;
    std::vector<std::int16_t> pages;
    buttons.MapList(names, pages);
    EXPECT_EQ(names, std::vector<std::string>{"BPic-1"});

    EXPECT_EQ(checkPictureChoice(picture("p.png", 5, 5)), PictureChoice::Taken);
    EXPECT_EQ(checkPictureChoice(file("t.gif", "GIF? no")), PictureChoice::Unreadable);
    EXPECT_EQ(checkPictureChoice("/no/such/picture.gif"), PictureChoice::NotFound);
    EXPECT_EQ(checkPictureChoice(""), PictureChoice::NotFound);

    buttons.at(0)->choose("C:\\Pictures\\p.png");
    EXPECT_EQ(buttons.at(0)->shownFile(), "p.png") << "the bare name in the current folder";
    buttons.MapAct("PicBtn-1", 1, 0);
    EXPECT_TRUE(buttons.Recs[0].live()) << "the map acts on its own name only";
    engine.utilities.SetModified(false);
    buttons.MapAct("BPic-1", 1, 0);
    EXPECT_FALSE(buttons.Recs[0].live());
    EXPECT_TRUE(modified());
}

// The picture window: the picture with margins, at least 300 x 600 twips; the whole name in its caption
// only when it is wider than 4500 twips.
TEST(PicButtonWindow, TakesThePicturesSizeWithItsMarginsAndNamesTheFileByWidth) {
    const struct {
        int width, height;
        std::int32_t twipsWide, twipsHigh;
        std::string caption;
    } cases[] = {
        {10, 10, 300, 600, "b.png"},
        {296, 100, 4500, 1830, "b.png"},
        {297, 100, 4515, 1830, "/pictures/a/b.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picWindowWidth(c.width), c.twipsWide) << c.width;
        EXPECT_EQ(picWindowHeight(c.height), c.twipsHigh) << c.height;
        EXPECT_EQ(picWindowCaption("/pictures/a/b.png", c.twipsWide), c.caption) << c.width;
    }
    EXPECT_EQ(picWindowCaption("C:\\pictures\\b.png", 300), "b.png");
}

}  // namespace
}  // namespace veltmark
