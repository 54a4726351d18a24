/*
 * A dialog over all kTables table pages. A list shows every page, with buttons to edit, name,
 * load, save and fill pages, and a picture shows the current page's steps. All edits go to
 * editor_, a TableEditor built by takePages from either the module's pages or the engine's store.
 * Most buttons call editor_ and then refresh the list, the name box and the picture. On closing,
 * done writes the pages back either to the module or to the store (reported through
 * NoticeTablesWritten), and keeps the editor's state in TableEditState. openTableEditor runs the
 * dialog modally.
 */
#include "gui/frmTablaName.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <mutex>

#include "engine/BasicMath.h"
#include "engine/Engine.h"
#include "engine/ProgramVersion.h"
#include "files/AuxFiles.h"
#include "files/BankNames.h"
#include "files/TableEditor.h"
#include "gui/Desktop.h"
#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {
namespace {

const QString kTableFilter = QStringLiteral("Table Files (*.tbl)");
const QString kTextFilter = QStringLiteral("Text Files (*.txt)");

// The page picture: one column of three pixels per step, the step's value as a bar rising from the bottom.
constexpr int kPictureWidth = 386;
constexpr int kPictureHeight = 66;
constexpr int kPictureBottom = 65;

struct PageColours {
    QColor bar;
    QColor ground;
};
// Steps up to lastStep are drawn in blue; later steps are drawn in grey on a darker ground.
constexpr PageColours kUsedStep{QColor(0x00, 0xC0, 0xF0), QColor(0x00, 0x40, 0x80)};
constexpr PageColours kUnusedStep{QColor(0xC0, 0xC0, 0xC0), QColor(0x40, 0x40, 0x20)};

// Names read from no file yet are NULs; the list and the name box show them as blanks.
QString shownName(const std::string& name) {
    QString text = QString::fromStdString(name);
    // Each NUL becomes a blank, so the text neither ends early nor shows odd marks.
    text.replace(QChar(0), QChar(' '));
    return text;
}

}  // namespace

// Keeps what was drawn into it: the window redraws it only when the page or its values change.
class TablePagePicture : public QWidget {
public:
    explicit TablePagePicture(QWidget* parent) : QWidget(parent), image_(kPictureWidth, kPictureHeight, QImage::Format_RGB32) {
        setFixedSize(kPictureWidth, kPictureHeight);
        image_.fill(Qt::black);
    }

    void draw(std::span<const std::uint8_t> values, int lastStep) {
        QPainter p(&image_);
        for (int s = 0; s < kTableSteps; ++s) {
            const PageColours& c = s <= lastStep ? kUsedStep : kUnusedStep;
            const int x = 3 * s;
            // Each value point is half a pixel. For example, value 100 gives top 15, and the bar
            // fills rows 16 to 65, that is, 50 rows.
            const int top = basic::toInteger(kPictureBottom - values[s] / 2.0);
            // Column x is the black separator; the two columns after it take the ground from row 1
            // to row 65. Row 0 keeps the black from construction.
            p.fillRect(x, 1, 1, kPictureBottom, Qt::black);
            p.fillRect(x + 1, 1, 2, kPictureBottom, c.ground);
            // The bar runs from the bottom row up to, not including, its top end.
            if (top < kPictureBottom) p.fillRect(x + 1, top + 1, 2, kPictureBottom - top, c.bar);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

bool openTableEditor(Desktop& desktop, int page, TableSet* modulePages, int lastStep) {
    frmTablaName editor(desktop, page, modulePages, lastStep);
    bool cleared = false;
    // If the patch is cleared while the dialog is open, it is rejected and the call returns false.
    // Otherwise the call returns true, whichever way the window closed.
    QObject::connect(&desktop, &Desktop::patchCleared, &editor, [&] {
        cleared = true;
        editor.reject();
    });
    editor.exec();
    return !cleared;
}

TableEditor frmTablaName::takePages(Engine& engine, int page, const TableSet* modulePages, int lastStep) {
    std::lock_guard lock(engine.mutex);
    // The page is recorded in the edit state under the lock, before the editor is built from that
    // state.
    engine.state<TableEditState>().TableEditPage = static_cast<std::uint8_t>(page);
    // A null modulePages means the editor works on the engine's own store.
    return TableEditor(engine.state<TableEditState>(), modulePages ? *modulePages : engine.tables.Tables, lastStep);
}

// page is clamped into 0..kTables-1 in the same way for the editor and for CurrentPage_.
frmTablaName::frmTablaName(Desktop& desktop, int page, TableSet* modulePages, int lastStep)
    : QDialog(desktop.window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      desktop_(desktop), engine_(desktop.engine()), modulePages_(modulePages),
      editor_(takePages(engine_, std::clamp(page, 0, kTables - 1), modulePages, lastStep)),
      CurrentPage_(std::clamp(page, 0, kTables - 1)) {
    setWindowTitle(QStringLiteral("All Table Pages"));
    buildLayout();
    RefreshList();
}

QPushButton* frmTablaName::makeButton(const QString& caption, const QString& tooltip, QRect twips) {
    auto* b = new QPushButton(caption, this);
    b->setToolTip(tooltip);
    // The rectangle is in twips converted by PanelStyle::twips, as are all places in this layout.
    b->setGeometry(twips);
    // No button becomes default on focus, so only Command1 answers Enter.
    b->setAutoDefault(false);
    return b;
}

void frmTablaName::buildLayout() {
    using PanelStyle::twips;
    setFont(PanelStyle::smallFont());
    setFixedSize(twips(0, 0, 7320, 7170).size());

    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setGeometry(twips(30, 30, 7260, 5340));
    // Extended selection lets several pages be highlighted for Copy, Cut, Open and Close, through
    // highlighted().
    List1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Four columns of 32 pages: every page is in sight.
    List1_->setFlow(QListView::TopToBottom);
    List1_->setWrapping(true);
    List1_->setUniformItemSizes(true);
    List1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * List1_->frameWidth();
    // Each cell is a quarter of the inner width and a 32nd of the inner height, with the frame on
    // both sides taken off first.
    List1_->setGridSize(QSize((List1_->width() - frame) / 4, (List1_->height() - frame) / 32));
    // Entries start empty; RefreshList gives them their text.
    for (int p = 0; p < kTables; ++p) List1_->addItem(QString());
    connect(List1_, &QListWidget::currentRowChanged, this, &frmTablaName::List1_Click);
    connect(List1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A double click makes that page current and closes the dialog, which writes the pages
        // back.
        List1_Click(List1_->row(item));
        accept();
    });

    struct ButtonRow {
        const char* name;
        const char* caption;
        const char* tooltip;
        QRect place;
        void (frmTablaName::*click)();
    };
    const ButtonRow buttons[] = {
        {"btnCopy", "Copy", "Copy highlighted tables", twips(150, 5430, 615, 285), &frmTablaName::btnCopy_Click},
        {"btnCut", "Cut", "Copy highlighted tables & clears.", twips(150, 5745, 615, 285), &frmTablaName::btnCut_Click},
        {"btnPaste", "Paste", "Paste to selected location.", twips(795, 5430, 615, 285), &frmTablaName::btnPaste_Click},
        {"btnUndo", "Undo", "Undo last (swap)", twips(795, 5745, 615, 285), &frmTablaName::btnUndo_Click},
        {"btnOpen", "Open", "Open highlighted area, moving everything down.", twips(1440, 5430, 615, 285), &frmTablaName::btnOpen_Click},
        {"btnClose", "Close", "Close & delete highlighted area.", twips(1440, 5745, 615, 285), &frmTablaName::btnClose_Click},
        {"Command1", "Name", "Change page name", twips(4275, 5565, 615, 375), &frmTablaName::Command1_Click},
        {"btnLoad", "Load", "Load table from a file", twips(5115, 5565, 615, 375), &frmTablaName::btnLoad_Click},
        {"btnSave", "Save", "Save table to a file", twips(5835, 5565, 615, 375), &frmTablaName::btnSave_Click},
        {"Command2", "Exit", "Return to main program.", twips(6555, 5565, 615, 375), &frmTablaName::accept},
        {"btnLoadDefault", "Load Default", "Restore/Load Default Table", twips(5955, 6090, 1230, 270), &frmTablaName::btnLoadDefault_Click},
        {"btnSaveDefault", "Save Default", "Save to the Default Table", twips(5955, 6390, 1230, 270), &frmTablaName::btnSaveDefault_Click},
        {"btnFill", "Fill", "Fill utility for current table page", twips(5955, 6690, 615, 375), &frmTablaName::btnFill_Click},
    };
    for (const ButtonRow& row : buttons) {
        QPushButton* b = makeButton(QString::fromLatin1(row.caption), QString::fromLatin1(row.tooltip), row.place);
        b->setObjectName(QString::fromLatin1(row.name));
        // Each button calls its member function; Exit calls accept and so goes through done.
        connect(b, &QPushButton::clicked, this, row.click);
    }
    // Enter in the name box names the page rather than closing the window.
    findChild<QPushButton*>(QStringLiteral("Command1"))->setDefault(true);

    lblTable_ = new QLabel(QStringLiteral("0"), this);
    lblTable_->setObjectName(QStringLiteral("lblTable"));
    lblTable_->setToolTip(QStringLiteral("Page Number"));
    lblTable_->setGeometry(twips(2325, 5610, 345, 285));
    lblTable_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txTable_ = new QLineEdit(QStringLiteral("Table Name"), this);
    txTable_->setObjectName(QStringLiteral("txTable"));
    txTable_->setToolTip(QStringLiteral("Page Name"));
    txTable_->setGeometry(twips(2745, 5610, 1455, 285));
    // The name box takes no more characters than a page name holds.
    txTable_->setMaxLength(kTableNameLength);

    pData_ = new TablePagePicture(this);
    pData_->setObjectName(QStringLiteral("pData"));
    pData_->move(twips(135, 6090, 0, 0).topLeft());
}

// ---- showing the pages ------------------------------------------------------------------------------

QString frmTablaName::entryText(int page) const {
    // Trailing blanks of the name would only push an ellipsis into the column.
    QString name = shownName(editor_.Pages.Names[page]);
    while (name.endsWith(QChar(' '))) name.chop(1);
    // The page number is padded to three digits. For example, page 7 named "Bass" shows as "007
    // Bass".
    return QStringLiteral("%1  %2").arg(page, 3, 10, QChar('0')).arg(name);
}

PageMarks frmTablaName::highlighted() const {
    PageMarks marks{};
    // One flag per page, true where its entry is highlighted.
    for (int p = 0; p < kTables; ++p) marks[p] = List1_->item(p)->isSelected();
    return marks;
}

void frmTablaName::RefreshList() {
    {
        // Blocking signals keeps setCurrentRow from calling List1_Click; ShowPage and
        // SelectNameText run once afterwards instead.
        const QSignalBlocker refreshing(List1_);
        for (int p = 0; p < kTables; ++p) List1_->item(p)->setText(entryText(p));
        // ClearAndSelect leaves only the current page highlighted.
        List1_->setCurrentRow(CurrentPage_, QItemSelectionModel::ClearAndSelect);
    }
    ShowPage();
    SelectNameText();
}

void frmTablaName::RefreshEntry() {
    const QSignalBlocker refreshing(List1_);
    List1_->item(CurrentPage_)->setText(entryText(CurrentPage_));
    // Select adds the current page without clearing other highlighted pages.
    List1_->setCurrentRow(CurrentPage_, QItemSelectionModel::Select);
}

void frmTablaName::ShowCopyStart() {
    const QSignalBlocker refreshing(List1_);
    List1_->setCurrentRow(CurrentPage_, QItemSelectionModel::ClearAndSelect);
}

void frmTablaName::ShowPage() {
    // The box shows the name with NULs as blanks and no blanks at either end.
    txTable_->setText(shownName(editor_.Pages.Names[CurrentPage_]).trimmed());
    lblTable_->setText(QString::number(CurrentPage_));
    DrawPage();
}

void frmTablaName::SelectNameText() {
    // Nothing is focused before the window is shown, as when the constructor calls RefreshList.
    if (!isVisible()) return;
    txTable_->selectAll();
    txTable_->setFocus();
}

void frmTablaName::DrawPage() {
    // Only this page's kTableSteps values are drawn. Steps past editor_.LastStep are grey.
    pData_->draw(std::span(editor_.Pages.Values).subspan(CurrentPage_ * kTableSteps, kTableSteps), editor_.LastStep);
}

// ---- the list and the page buttons --------------------------------------------------------------------

void frmTablaName::List1_Click(int row) {
    // The row is −1 when the list has no current entry.
    if (row < 0) return;
    CurrentPage_ = row;
    ShowPage();
    SelectNameText();
}

void frmTablaName::Command1_Click() {
    editor_.Name(CurrentPage_, txTable_->text().toStdString());
    RefreshEntry();
    SelectNameText();
}

void frmTablaName::btnCopy_Click() {
    // The page returned by Copy becomes current and is the only one highlighted. The names do not
    // change, so the list is not rewritten.
    CurrentPage_ = editor_.Copy(highlighted());
    ShowCopyStart();
    ShowPage();
    SelectNameText();
}

void frmTablaName::btnCut_Click() {
    CurrentPage_ = editor_.Cut(highlighted());
    // Cut changes pages, so every entry is rewritten.
    RefreshList();
}

void frmTablaName::btnPaste_Click() {
    editor_.Paste(CurrentPage_);
    RefreshList();
}

void frmTablaName::btnOpen_Click() {
    // The list is redrawn only when Open or Close reports a change.
    if (editor_.Open(highlighted())) RefreshList();
}

void frmTablaName::btnClose_Click() {
    if (editor_.Close(highlighted())) RefreshList();
}

void frmTablaName::btnUndo_Click() {
    editor_.Undo();
    RefreshList();
}

void frmTablaName::btnFill_Click() {
    // The page as it was before the fill is saved for Undo.
    editor_.SaveUndo();
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& seq = engine_.state<UpdateSeq>();
        // The fill editor reads the page and the last used step from the shared buffer, so both
        // are set under the lock.
        seq.FillLastIndex = editor_.LastStep;
        const auto page = std::span(editor_.Pages.Values).subspan(CurrentPage_ * kTableSteps, kTableSteps);
        std::copy(page.begin(), page.end(), seq.FillBuffer.begin());
    }
    // No module takes these values live: the page takes them once the fill editor is left with "OK".
    if (runFillDialog(desktop_, QStringLiteral("Table Page ") + List1_->item(CurrentPage_)->text())) {
        FillValues values;
        {
            std::lock_guard lock(engine_.mutex);
            // The values are read back only after "OK", under the lock again.
            values = engine_.state<UpdateSeq>().FillBuffer;
        }
        editor_.takeValues(CurrentPage_, values);
        DrawPage();
    }
    SelectNameText();
}

// ---- files ------------------------------------------------------------------------------------------------

void frmTablaName::btnLoad_Click() {
    // The undo copy is taken even if the file dialog is then cancelled.
    editor_.SaveUndo();
    // The file dialog writes the filter the user chose back into this variable.
    QString filter = kTableFilter;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Table File"),
                                                      QString::fromStdString(editor_.TableFileName()),
                                                      kTableFilter + QStringLiteral(";;") + kTextFilter, &filter);
    if (path.isEmpty()) return;
    // The file name is remembered even if loading then fails.
    editor_.TableFileName() = path.toStdString();
    // The chosen filter says what the file holds, whatever its name.
    bool loaded = false;
    if (filter == kTextFilter) {
        std::vector<std::string> lines;
        // A text file supplies up to kTables lines, which become page names only.
        loaded = readTextLines(path.toStdString(), kTables, lines);
        if (loaded) editor_.takeNames(lines);
    } else {
        TableSet tables;
        loaded = readTableFile(path.toStdString(), tables);
        // The pages are replaced only when the whole file was read.
        if (loaded) editor_.Pages = tables;
    }
    // The list is refreshed whether or not the load succeeded.
    if (!loaded) QMessageBox::warning(this, QString::fromLatin1(kProgramTitle), QStringLiteral("Unable to Load: ") + path);
    RefreshList();
}

void frmTablaName::btnSave_Click() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Current Table File"),
                                                      QString::fromStdString(editor_.TableFileName()), kTableFilter);
    if (path.isEmpty()) return;
    editor_.TableFileName() = path.toStdString();
    // The remembered file name is kept even if writing fails.
    if (!writeTableFile(path.toStdString(), editor_.Pages))
        QMessageBox::warning(this, QString::fromLatin1(kProgramTitle), QStringLiteral("Error writing to: ") + path);
    SelectNameText();
}

void frmTablaName::btnLoadDefault_Click() {
    editor_.SaveUndo();
    if (modulePages_) {
        // A module's pages take the default tables; the store stays as the modules use it.
        std::filesystem::path file;
        {
            std::lock_guard lock(engine_.mutex);
            // The folder lookup belongs to the engine, so it is done under the lock.
            file = engine_.folders.findDefault("default.tbl");
        }
        TableSet defaults;
        // If the default file cannot be read, the pages stay as they were, with no message.
        if (readTableFile(file, defaults)) editor_.Pages = defaults;
    } else {
        std::lock_guard lock(engine_.mutex);
        // The defaults go into the engine's store. The two pending flags are set, and the editor
        // then takes the store.
        LoadDefaultTables(engine_);
        engine_.utilities.TablesChangePending = true;
        engine_.utilities.AllTablesChangePending = true;
        editor_.takeStore(engine_.tables.Tables);
    }
    RefreshList();
}

void frmTablaName::btnSaveDefault_Click() {
    bool saved = false;
    std::filesystem::path file;
    {
        std::lock_guard lock(engine_.mutex);
        // Without module pages, the editor's pages are first written into the store, so the saved
        // default includes them. With module pages, the store is saved as it is.
        if (!modulePages_) NoticeTablesWritten(engine_.utilities, editor_.writeBack(engine_.tables.Tables), engine_.state<TableEditState>().TableEditPage);
        saved = SaveDefaultTables(engine_);
        // The path is built only for the error message.
        file = engine_.folders.user / "default.tbl";
    }
    if (!saved)
        QMessageBox::warning(this, QString::fromLatin1(kProgramTitle), QStringLiteral("Error writing to: ") + QString::fromStdString(file.string()));
    SelectNameText();
}

// ---- closing ----------------------------------------------------------------------------------------------

void frmTablaName::done(int result) {
    // closed_ makes the write-back happen once even if done is called more than once.
    if (!closed_) {
        closed_ = true;
        std::lock_guard lock(engine_.mutex);
        if (modulePages_) *modulePages_ = editor_.Pages;
        else NoticeTablesWritten(engine_.utilities, editor_.writeBack(engine_.tables.Tables), engine_.state<TableEditState>().TableEditPage);
        // The editor state returned by kept() is stored in TableEditState for the next time the
        // dialog opens.
        engine_.state<TableEditState>() = editor_.kept();
    }
    QDialog::done(result);
}

}  // namespace veltmark
