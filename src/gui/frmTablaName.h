// frmTablaName: the table editor window ("All Table Pages") and the way to open it.
#pragma once
#include <QDialog>

#include "files/TableEditor.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace veltmark {

class Desktop;
class Engine;
class TablePagePicture;

// Opens the table editor modally on page `page` while the clock keeps running.
// - Store mode (`modulePages` null), for the panels of the types that read and write the table store: the
//   editor works on a copy of the store, and when it closes the store takes the tables the user changed.
// - Module-pages mode: the editor works on `modulePages`, a module's own 128 named pages, and leaves the
//   edited pages there when it closes; the store is not written. Steps after `lastStep` are not the
//   module's and are drawn grey.
// The editor closes, as by "Exit", when the patch is cleared meanwhile; false then, as the panel that
// opened it and the module whose pages these are may be gone. Window thread, engine lock not held.
bool openTableEditor(Desktop& desktop, int page, TableSet* modulePages = nullptr, int lastStep = kTableSteps - 1);

// The table editor "All Table Pages": a list of the 128 pages by number and name, the picture of the current
// page, and the buttons that move, copy, clear, name, fill, load and save pages. Operations work on the
// editor's working copy without the engine lock; the lock is taken briefly to take or give back pages.
class frmTablaName : public QDialog {
    Q_OBJECT
public:
    frmTablaName(Desktop& desktop, int page, TableSet* modulePages, int lastStep);

    const TableSet& pages() const { return editor_.Pages; }
    int CurrentPage() const { return CurrentPage_; }

protected:
    // The closing, however it comes: the pages go back to the store or to the opener.
    void done(int result) override;

private:
    static TableEditor takePages(Engine& engine, int page, const TableSet* modulePages, int lastStep);
    void buildLayout();
    QPushButton* makeButton(const QString& caption, const QString& tooltip, QRect twips);

    void RefreshList();
    void RefreshEntry();
    void ShowCopyStart();
    void ShowPage();
    void SelectNameText();
    void DrawPage();
    PageMarks highlighted() const;
    QString entryText(int page) const;

    void List1_Click(int row);
    void Command1_Click();
    void btnCopy_Click();
    void btnCut_Click();
    void btnPaste_Click();
    void btnOpen_Click();
    void btnClose_Click();
    void btnUndo_Click();
    void btnFill_Click();
    void btnLoad_Click();
    void btnSave_Click();
    void btnLoadDefault_Click();
    void btnSaveDefault_Click();

    Desktop& desktop_;
    Engine& engine_;
    TableSet* modulePages_;  // null in store mode
    TableEditor editor_;
    int CurrentPage_ = 0;
    bool closed_ = false;

    QListWidget* List1_ = nullptr;
    QLineEdit* txTable_ = nullptr;
    QLabel* lblTable_ = nullptr;
    TablePagePicture* pData_ = nullptr;
};

}  // namespace veltmark
