/*
 * GoogleTest cases drive frmTablaName, the table page editor, against the engine's table store or
 * against a module's own page set. The editor works on a copy, pages(). Buttons and the name box
 * change only that copy, and closing writes the changed tables back to the store. The fixture
 * fills every page with a tag (page p holds p + 1 and is named "P<p>") so that moved pages can be
 * recognised. It also points the program and user folders into a temporary directory for the
 * default file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "files/AuxFiles.h"
#include "files/TableEditor.h"
#include "gui/Desktop.h"
#include "gui/GuiTest.h"
#include "gui/GuiTestSupport.h"
#include "gui/fill/FillDialog.h"
#include "gui/frmTablaName.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {
namespace {

using test::ModalAnswer;

// Page p holds p + 1 at every step and the name "P<p>".
TableSet taggedPages() {
    TableSet t;
    for (int p = 0; p < kTables; ++p) {
        for (int s = 0; s < kTableSteps; ++s) t.value(p, s) = static_cast<std::uint8_t>(p + 1);
        t.Names[p] = TableName("P" + std::to_string(p));
    }
    return t;
}

struct TableEditorWindowTest : ::testing::Test {
    // The Qt application has to exist before any widget below is built.
    QApplication& app = test::qtApp();
    Engine engine;
    Desktop desktop{engine};
    // folder is declared before the constructor body runs, so its paths are ready when
    // engine.folders is set.
    QTemporaryDir folder;
    TableSet& store = engine.tables.Tables;

    TableEditorWindowTest() {
        store = taggedPages();
        engine.folders = {folder.filePath(QStringLiteral("program")).toStdString(), folder.filePath(QStringLiteral("user")).toStdString()};
        // Only the program folder is created; the user folder is left to whatever later writes
        // there.
        QDir(folder.path()).mkdir(QStringLiteral("program"));
    }

    // A null modulePages makes the editor edit the engine store; lastStep is passed on to the
    // editor.
    std::unique_ptr<frmTablaName> open(int page, TableSet* modulePages = nullptr, int lastStep = 127) {
        auto d = std::make_unique<frmTablaName>(desktop, page, modulePages, lastStep);
        d->show();
        return d;
    }
    static QListWidget* list(QWidget* d) { return d->findChild<QListWidget*>(QStringLiteral("List1")); }
    static void click(QWidget* d, const char* button) {
        QPushButton* b = d->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    static void highlight(QWidget* d, std::initializer_list<int> pages) {
        list(d)->clearSelection();
        // Each call clears the selection first, so exactly the listed rows end up highlighted.
        for (int p : pages) list(d)->item(p)->setSelected(true);
    }
    static QString nameBox(QWidget* d) { return d->findChild<QLineEdit*>(QStringLiteral("txTable"))->text(); }
    static QImage picture(QWidget* d) { return d->findChild<QWidget*>(QStringLiteral("pData"))->grab().toImage(); }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

TEST_F(TableEditorWindowTest, OpensOnTheOpenersPageWithItsNameNumberAndPicture) {
    store.Names[5] = TableName("  Five");
    store.value(5, 0) = 127;
    store.value(5, 1) = 1;
    store.value(5, 2) = 0;
    auto d = open(5);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("All Table Pages"));
    EXPECT_EQ(list(d.get())->currentRow(), 5);
    ASSERT_EQ(list(d.get())->selectedItems().size(), 1);
    // A list item is the page number padded to three digits, two spaces, then the name with its
    // leading spaces kept; the name box shows it trimmed to "Five".
    EXPECT_EQ(list(d.get())->selectedItems()[0]->text(), QStringLiteral("005    Five"));
    EXPECT_EQ(nameBox(d.get()), QStringLiteral("Five"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblTable"))->text(), QStringLiteral("5"));
    // Opening the editor also records the page in the shared TableEditState.
    EXPECT_EQ(engine.state<TableEditState>().TableEditPage, 5);

    // Three pixels a step: a black line, then the bar rising from row 65 over its ground.
    const QImage image = picture(d.get());
    const QRgb bar = qRgb(0x00, 0xC0, 0xF0);
    const QRgb ground = qRgb(0x00, 0x40, 0x80);
    // Step s covers columns 3s to 3s+2. Column 3s is black, and the bar of step 1 (columns 3 to 5)
    // fills only row 65 for the value 1.
    EXPECT_EQ(image.pixel(0, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 3), bar);  // 127 reaches up to row 2
    EXPECT_EQ(image.pixel(2, 2), ground);
    EXPECT_EQ(image.pixel(4, 65), bar);  // 1 is one row
    EXPECT_EQ(image.pixel(4, 64), ground);
    EXPECT_EQ(image.pixel(7, 65), ground);  // 0 is none
}

TEST_F(TableEditorWindowTest, TheButtonsActOnTheHighlightedPagesAndTheCurrentPage) {
    auto d = open(0);
    highlight(d.get(), {3, 4});
    click(d.get(), "btnClose");
    // Deleting the highlighted pages 3 and 4 shifts later pages up by two. Page 3 now holds old
    // page 5 (value 6, name "P5"), and the freed tail pages such as 126 get blank 20-space names.
    EXPECT_EQ(d->pages().value(3, 0), 6);
    EXPECT_EQ(d->pages().Names[126], std::string(20, ' '));
    EXPECT_EQ(list(d.get())->item(3)->text(), QStringLiteral("003  P5"));
    EXPECT_EQ(list(d.get())->selectedItems().size(), 1);  // the list is rebuilt with only the current page
    click(d.get(), "btnUndo");
    click(d.get(), "btnUndo");
    // Each undo swaps the copy with its saved state. Two undos therefore cancel out, and the third
    // brings back page 3's own value 4.
    EXPECT_EQ(d->pages().value(3, 0), 6);
    click(d.get(), "btnUndo");
    EXPECT_EQ(d->pages().value(3, 0), 4);

    highlight(d.get(), {10, 11, 20});
    click(d.get(), "btnCopy");
    // Copying makes the first highlighted page, 10, the current page, and the name box follows it.
    EXPECT_EQ(d->CurrentPage(), 10);
    EXPECT_EQ(nameBox(d.get()), QStringLiteral("P10"));
    list(d.get())->setCurrentRow(126);
    EXPECT_EQ(nameBox(d.get()), QStringLiteral("P126"));
    click(d.get(), "btnPaste");
    // Pasting writes the copied pages from the current page on, so 126 and 127 get P10 and P11.
    EXPECT_EQ(d->pages().Names[126], TableName("P10"));
    EXPECT_EQ(d->pages().Names[127], TableName("P11"));
    EXPECT_EQ(list(d.get())->item(127)->text(), QStringLiteral("127  P11"));

    highlight(d.get(), {2});
    click(d.get(), "btnOpen");
    // btnOpen inserts a blank page at 2 and pushes the old page 2 down to 3.
    EXPECT_EQ(d->pages().Names[2], std::string(20, ' '));
    EXPECT_EQ(d->pages().Names[3], TableName("P2"));
    EXPECT_EQ(store.Names[3], TableName("P3"));  // the store waits for the closing
}

TEST_F(TableEditorWindowTest, EnterInTheNameBoxNamesTheCurrentPage) {
    auto d = open(7);
    QLineEdit* box = d->findChild<QLineEdit*>(QStringLiteral("txTable"));
    box->setText(QStringLiteral("Bass Line"));
    QTest::keyClick(box, Qt::Key_Return);
    // Enter renames the current page but leaves the dialog open; the name box accepts at most 20
    // characters.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->pages().Names[7], TableName("Bass Line"));
    EXPECT_EQ(list(d.get())->item(7)->text(), QStringLiteral("007  Bass Line"));
    EXPECT_EQ(box->maxLength(), 20);
}

TEST_F(TableEditorWindowTest, ClosingGivesTheStoreOnlyTheTablesTheUserChanged) {
    // Both ways of closing must give the same result, so the loop runs once for each.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Exit");
        store = taggedPages();
        engine.utilities.TablesChangePending = false;
        engine.utilities.AllTablesChangePending = false;
        auto d = open(0);
        highlight(d.get(), {2});
        click(d.get(), "btnCut");
        {
            std::lock_guard lock(engine.mutex);  // a module writing while the editor is open
            // This store write happens while the editor is open and the editor never touches table
            // 9. Keeping 99 after closing shows that only tables changed in the editor are written
            // back.
            store.value(9, 5) = 99;
        }
        if (closeBox) d->close();
        else click(d.get(), "Command2");
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(store.value(2, 0), 0);
        EXPECT_EQ(store.Names[2], std::string(20, ' '));
        EXPECT_EQ(store.value(9, 5), 99);
        EXPECT_TRUE(engine.utilities.TablesChangePending);
        // The cut changed table 2, not table 0, so AllTablesChangePending is set as well.
        EXPECT_TRUE(engine.utilities.AllTablesChangePending);  // not the opener's table 0
    }
    // The undo state is kept for the next opening.
    auto d = open(0);
    click(d.get(), "btnUndo");
    // The undo state survives the dialog, so undo on a new editor restores page 2's value 3.
    EXPECT_EQ(d->pages().value(2, 0), 3);
}

TEST_F(TableEditorWindowTest, FillHandsThePageToTheFillEditorAndTakesItBackOnOk) {
    TableSet pages = taggedPages();
    // Opening for a module with lastStep 7 draws the steps after 7 in grey.
    auto d = open(6, &pages, 7);
    const QImage image = picture(d.get());
    EXPECT_EQ(image.pixel(3 * 7 + 1, 10), qRgb(0x00, 0x40, 0x80));
    EXPECT_EQ(image.pixel(3 * 8 + 1, 10), qRgb(0x40, 0x40, 0x20));  // not the module's step: grey

    ModalAnswer<FillDialog> ok([&](FillDialog& fill) {
        EXPECT_EQ(fill.windowTitle(), QStringLiteral("Table Page 006  P6"));
        EXPECT_EQ(engine.state<UpdateSeq>().FillLastIndex, 7);
        // The fill editor receives the whole page: FillLastIndex is 7 and every buffer slot, here
        // 100, holds page 6's value 7.
        EXPECT_EQ(engine.state<UpdateSeq>().FillBuffer[100], 7);
        engine.state<UpdateSeq>().FillBuffer[0] = 120;
        fill.findChild<QPushButton*>(QStringLiteral("Command0"))->click();
    });
    click(d.get(), "btnFill");
    EXPECT_TRUE(ok.answered);
    // Command0 (OK) copies the buffer back, so step 0 becomes 120 and the other steps stay 7.
    EXPECT_EQ(d->pages().value(6, 0), 120);
    EXPECT_EQ(d->pages().value(6, 1), 7);

    click(d.get(), "btnUndo");
    EXPECT_EQ(d->pages().value(6, 0), 7);
    // The second undo swaps back again, so the page holds 120 before the cancelled fill.
    click(d.get(), "btnUndo");

    ModalAnswer<FillDialog> cancel([&](FillDialog& fill) {
        engine.state<UpdateSeq>().FillBuffer[0] = 1;
        fill.close();
    });
    click(d.get(), "btnFill");
    EXPECT_TRUE(cancel.answered);
    // Closing the fill editor without OK discards the buffer change of 1.
    EXPECT_EQ(d->pages().value(6, 0), 120);
}

TEST_F(TableEditorWindowTest, LoadReadsTablesOrNamesByTheChosenFilterAndSaveWritesATableFile) {
    TableSet file = taggedPages();
    file.value(0, 0) = 111;
    // The file named ".txt" is written in table format; the filter picked in the dialog decides
    // how it is read.
    ASSERT_TRUE(writeTableFile(path("songs.txt").toStdString(), file));  // the filter decides, not the name
    QFile names(path("names.txt"));
    ASSERT_TRUE(names.open(QIODevice::WriteOnly));
    // Each line names one page from page 0 on. CRLF and LF both end a line, and a name longer than
    // 20 characters is cut to 20.
    names.write("Kick\r\nSnare\nA very long name for a page\n");
    names.close();

    auto d = open(0);
    const auto load = [&](const QString& file, const QString& filter) {
        ModalAnswer<QFileDialog> choose([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open Table File"));
            dialog.selectNameFilter(filter);
            dialog.selectFile(file);
            static_cast<QDialog&>(dialog).accept();
        });
        click(d.get(), "btnLoad");
        EXPECT_TRUE(choose.answered);
    };
    load(path("names.txt"), QStringLiteral("Text Files (*.txt)"));
    EXPECT_EQ(d->pages().Names[0], TableName("Kick"));
    EXPECT_EQ(d->pages().Names[2], "A very long name for");
    EXPECT_EQ(d->pages().Names[3], TableName("P3"));
    // A names file leaves values untouched, and pages after the last line keep their names.
    EXPECT_EQ(d->pages().value(0, 0), 1);
    EXPECT_EQ(nameBox(d.get()), QStringLiteral("Kick"));

    load(path("songs.txt"), QStringLiteral("Table Files (*.tbl)"));
    EXPECT_EQ(d->pages().value(0, 0), 111);
    EXPECT_EQ(d->pages().Names[0], TableName("P0"));
    // Loading changes only the working copy; the store and its pending flags wait for the closing.
    EXPECT_FALSE(engine.utilities.TablesChangePending);  // only the working copy changed

    ModalAnswer<QFileDialog> save([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Current Table File"));
        // The save dialog starts on the file chosen last, even though that was a load.
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), QStringLiteral("songs.txt"));  // the file chosen last
        dialog.selectFile(path("out.tbl"));
        static_cast<QDialog&>(dialog).accept();
    });
    click(d.get(), "btnSave");
    EXPECT_TRUE(save.answered);
    TableSet written;
    ASSERT_TRUE(readTableFile(path("out.tbl").toStdString(), written));
    EXPECT_EQ(written.Values, d->pages().Values);
}

TEST_F(TableEditorWindowTest, FailedFilesAreReportedAndChangeNoPage) {
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    QFile shortFile(path("short.tbl"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // 100 bytes is too short for a table file, so loading it fails and shows a message.
    shortFile.write(QByteArray(100, 5));
    shortFile.close();
    auto d = open(0);

    QString message;
    const auto answerMessage = [&] {
        return std::make_unique<ModalAnswer<QMessageBox>>([&](QMessageBox& box) {
            message = box.text();
            box.accept();
        });
    };
    {
        ModalAnswer<QFileDialog> choose([&](QFileDialog& dialog) {
            dialog.selectFile(path("short.tbl"));
            static_cast<QDialog&>(dialog).accept();
        });
        auto ok = answerMessage();
        click(d.get(), "btnLoad");
    }
    EXPECT_EQ(message, QStringLiteral("Unable to Load: ") + path("short.tbl"));
    EXPECT_EQ(d->pages().value(0, 0), 1);
    {
        // A file cannot take the place of a folder.
        ModalAnswer<QFileDialog> choose([&](QFileDialog& dialog) {
            dialog.selectFile(path("sub"));
            // done() bypasses the dialog's own path checks, which lets a folder path reach the
            // editor's write.
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);  // past the dialog's own checks
        });
        auto ok = answerMessage();
        click(d.get(), "btnSave");
    }
    EXPECT_EQ(message, QStringLiteral("Error writing to: ") + path("sub"));
}

TEST_F(TableEditorWindowTest, DefaultsReloadTheStoreOrOnlyAModulesPages) {
    TableSet defaults = taggedPages();
    defaults.value(4, 0) = 44;
    // The default file is read from the program folder.
    ASSERT_TRUE(writeTableFile(std::filesystem::path(engine.folders.program) / "default.tbl", defaults));

    TableSet pages;
    auto module = open(0, &pages, 127);
    click(module.get(), "btnLoadDefault");
    EXPECT_EQ(module->pages().value(4, 0), 44);
    // With module pages, Load Default fills only the module's copy; the store and its pending flag
    // stay as they were.
    EXPECT_EQ(store.value(4, 0), 5);
    EXPECT_FALSE(engine.utilities.TablesChangePending);
    module->accept();
    // accept() hands the copy back to the module's pages, and the store still holds 5.
    EXPECT_EQ(pages.value(4, 0), 44);  // the module takes them back
    EXPECT_EQ(store.value(4, 0), 5);

    auto d = open(0);
    highlight(d.get(), {1});
    click(d.get(), "btnCut");
    click(d.get(), "btnLoadDefault");
    EXPECT_EQ(store.value(4, 0), 44);
    // Without module pages, Load Default writes the store and replaces the copy, so the cut page 1
    // is back to 2.
    EXPECT_EQ(d->pages().value(1, 0), 2);
    EXPECT_TRUE(engine.utilities.AllTablesChangePending);

    ASSERT_EQ(d->CurrentPage(), 1);
    d->findChild<QLineEdit*>(QStringLiteral("txTable"))->setText(QStringLiteral("Saved"));
    // Command1 names the current page from the box, so Save Default then writes that name to the
    // store and to default.tbl in the user folder.
    click(d.get(), "Command1");
    click(d.get(), "btnSaveDefault");
    EXPECT_EQ(store.Names[1], TableName("Saved"));
    TableSet saved;
    ASSERT_TRUE(readTableFile(std::filesystem::path(engine.folders.user) / "default.tbl", saved));
    EXPECT_EQ(saved.Names[1], TableName("Saved"));
    EXPECT_EQ(saved.value(4, 0), 44);
}

TEST_F(TableEditorWindowTest, OpeningModallyReturnsFalseWhenThePatchIsClearedMeanwhile) {
    TableSet pages = taggedPages();
    ModalAnswer<frmTablaName> exitAfterDoubleClick([&](frmTablaName& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txTable"))->setText(QStringLiteral("Renamed"));
        d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QListWidget* l = list(&d);
        // The double-click runs after the rename, and openTableEditor still returns true with page
        // 3 renamed in the caller's pages.
        emit l->itemDoubleClicked(l->item(9));
    });
    EXPECT_TRUE(openTableEditor(desktop, 3, &pages, 15));
    EXPECT_TRUE(exitAfterDoubleClick.answered);
    EXPECT_EQ(pages.Names[3], TableName("Renamed"));

    // If the patch is cleared while the editor is open, openTableEditor returns false.
    ModalAnswer<frmTablaName> clear([&](frmTablaName&) { desktop.announcePatchCleared(); });
    EXPECT_FALSE(openTableEditor(desktop, 3));
    EXPECT_TRUE(clear.answered);
}

}  // namespace
}  // namespace veltmark
