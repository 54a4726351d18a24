/*
 * Drives the info text panel, its colour button and the info button's modal text window through Qt
 * events, then checks the records, widget sizes and the engine's changed-since-save flag. Each
 * fixture test creates one record, takes its panel from ClockPanelFixture and clears the flag with
 * unmodify just before the step whose effect on it is checked. The last test calls the static
 * placement function directly, with no fixture.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "gui/ClockPanelFixture.h"
#include "gui/GuiTest.h"
#include "modules/display/DisplayCatalog.h"
#include "modules/display/frmInfo.h"
#include "modules/display/frmInfoButton.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

// Both helpers take engine.mutex around the flag, as every direct engine access in these tests
// does.
struct InfoPanelsTest : test::ClockPanelFixture {
    bool modified() {
        std::lock_guard lock(engine.mutex);
        return engine.utilities.ChangedSinceSave;
    }
    void unmodify() {
        std::lock_guard lock(engine.mutex);
        engine.utilities.SetModified(false);
    }
};

TEST_F(InfoPanelsTest, TypingIntoABoxKeepsTheTextAndMarksThePatchAndAResizeFitsTheTextArea) {
    type<Info>(TypeId::Info).Create();
    auto& panel = this->panel<frmInfo>(TypeId::Info);
    // The record's default 1680 x 375 twips at 15 twips per pixel gives 112 x 25 pixels.
    EXPECT_EQ(panel.size(), QSize(1680 / 15, 375 / 15));
    EXPECT_EQ(panel.textArea()->palette().color(QPalette::Text), QColor(255, 255, 255));
    unmodify();
    QTest::keyClicks(panel.textArea(), QStringLiteral("Hello"));
    EXPECT_EQ(type<Info>(TypeId::Info).at(0)->text(), "Hello");
    EXPECT_TRUE(modified());

    panel.resizeTo(330, 135);
    // 330 x 135 twips leaves 30 x 30 twips, 2 x 2 pixels, for the text area, while the record
    // keeps the full width of 330.
    EXPECT_EQ(panel.textArea()->size(), QSize(2, 2));  // 30 x 30 twips
    EXPECT_EQ(type<Info>(TypeId::Info).Recs[0].Width, 330);
    panel.resizeTo(3000, 1500);
    // The same margin holds at a larger size: 3000 - 2700 = 300 and 1500 - 1395 = 105 twips.
    EXPECT_EQ(panel.textArea()->size(), QSize(2700 / 15, 1395 / 15));

    // A user function's write shows in the panel without marking the patch.
    unmodify();
    {
        std::lock_guard lock(engine.mutex);
        type<Info>(TypeId::Info).at(0)->writeText("Written");
    }
    panel.refresh();
    EXPECT_EQ(panel.textArea()->toPlainText(), "Written");
    EXPECT_FALSE(modified());
}

TEST_F(InfoPanelsTest, TheColourButtonStepsAndAShiftPressDeletesWithoutAQuestion) {
    type<Info>(TypeId::Info).Create();
    auto& panel = this->panel<frmInfo>(TypeId::Info);
    // One click steps the text colour from white to cyan.
    panel.colourButton()->click();
    EXPECT_EQ(panel.textArea()->palette().color(QPalette::Text), QColor(0, 255, 255));
    unmodify();
    // No ModalAnswer is installed here, so the record must be gone without any dialog being
    // answered.
    QTest::mousePress(panel.colourButton(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(type<Info>(TypeId::Info).Recs[0].live());
    EXPECT_TRUE(modified());
}

TEST_F(InfoPanelsTest, TheButtonsWindowOpensAtItsMinimumInsideTheScreenAndStoresWhatItClosedWith) {
    type<InfoButton>(TypeId::InfoButton).Create();
    auto& panel = this->panel<frmInfoButton>(TypeId::InfoButton);
    unmodify();
    QSize opened;
    // Notes the size the window opened at, then resizes it and cancels, to show that even a
    // cancelled window stores its closing size.
    ModalAnswer<frmInfoButtonText> answer([&](frmInfoButtonText& window) {
        opened = window.size();
        window.resize(100, 60);
        window.reject();
    });
    panel.infoButton()->click();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(opened, QSize(180, 118));  // 2700 x 1770 twips
    EXPECT_FALSE(modified()) << "opened and closed without typing";
    const InfoRecord& rec = type<InfoButton>(TypeId::InfoButton).Recs[0];
    // 100 x 60 pixels at 15 twips per pixel is 1500 x 900 twips.
    EXPECT_EQ(rec.Width, 1500);
    EXPECT_EQ(rec.Height, 900);

    ModalAnswer<frmInfoButtonText> typing([&](frmInfoButtonText& window) {
        opened = window.size();
        QTest::keyClicks(window.textArea(), QStringLiteral("Read me"));
        window.accept();
    });
    panel.infoButton()->click();
    ASSERT_TRUE(typing.answered);
    // The record now holds 1500 x 900 twips, yet the window again opens at 180 x 118.
    EXPECT_EQ(opened, QSize(180, 118)) << "the minimum applies on opening";
    EXPECT_EQ(rec.Content, "Read me");
    EXPECT_TRUE(modified());
}

TEST(InfoButtonWindow, APanelNearTheScreensEdgeOpensItsWindowInsideTheScreen) {
    const QRect screen(0, 0, 800, 600);
    // A window that fits opens at the given point; near the corner it is pulled back so its far
    // edges meet the screen's: 800 - 180 = 620 and 600 - 118 = 482.
    EXPECT_EQ(frmInfoButtonText::placeOnScreen({100, 50}, {180, 118}, screen), QRect(100, 50, 180, 118));
    EXPECT_EQ(frmInfoButtonText::placeOnScreen({700, 550}, {180, 118}, screen), QRect(620, 482, 180, 118));
}

}  // namespace
}  // namespace veltmark
