/*
 * Reads a .ufn file into three multi-selection lists (slots, sub functions, variables) and passes
 * the highlighted rows to the engine's UserFunctionStore. The path read last is kept in the
 * store's ImportFile: the constructor reloads it, and bOpen overwrites it before loading.
 * LoadUserFunctions fills lists_ and then refreshes the widgets from it, so row i of a list is
 * entry i of lists_, which bImport relies on. Every access to the store is made under
 * engine_.mutex.
 */
#include "userfunc/editor/fUCalcImport.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <mutex>

#include "engine/Engine.h"
#include "userfunc/editor/UserFunctionStore.h"

namespace veltmark::userfunc {

namespace {

// Selected rows in ascending order, whatever order selectedItems reports them in; no selection
// gives an empty vector.
std::vector<int> highlightedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

fUCalcImport::fUCalcImport(Engine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
    setWindowTitle(QStringLiteral("UF Import"));
    resize(640, 480);
    auto* grid = new QGridLayout(this);
    // autoDefault is off so that pressing Enter in the dialog does not trigger one of these
    // buttons.
    const auto button = [this, grid](const char* caption, const char* tip, int column, void (fUCalcImport::*action)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setToolTip(QString::fromLatin1(tip));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        grid->addWidget(b, 0, column);
    };
    button("Open", "Open the .ufn file to import Functions, Sub Functions, or Variables from", 0, &fUCalcImport::bOpen);
    button("Import", "Import highlighted items, and close", 1, &fUCalcImport::bImport);
    button("Deselect", "Cancel highlighting", 2, &fUCalcImport::bDeselect);
    // The heading goes on the given row and its list on the next, both spanning the given columns.
    const auto list = [this, grid](const QString& heading, int row, int column, int columns) {
        auto* l = new QListWidget(this);
        l->setSelectionMode(QAbstractItemView::MultiSelection);
        grid->addWidget(new QLabel(heading, this), row, column, 1, columns);
        grid->addWidget(l, row + 1, column, 1, columns);
        return l;
    };
    // Functions spans all three columns on rows 1 and 2; the two lower lists share rows 3 and 4.
    lstModFuncs = list(QStringLiteral("Functions"), 1, 0, 3);
    lstUserFuncs = list(QStringLiteral("Sub Functions"), 3, 0, 2);
    lstVars = list(QStringLiteral("Variables"), 3, 2, 1);
    grid->setRowStretch(2, 2);
    grid->setRowStretch(4, 1);

    // The path is copied out under the lock, and the file is read only after the lock is released.
    QString file;
    {
        std::lock_guard lock(engine_.mutex);
        file = QString::fromStdString(engine_.state<UserFunctionStore>().ImportFile);
    }
    showLists();
    if (!file.isEmpty()) LoadUserFunctions(file);
}

void fUCalcImport::LoadUserFunctions(const QString& path) {
    setWindowTitle(QStringLiteral("Importing from: ") + path);
    // An empty result means success; on failure the lists still show what lists_ holds before the
    // message appears.
    const std::string failure = ReadUfnFile(path.toStdString(), lists_);
    showLists();
    if (!failure.empty()) QMessageBox::information(this, windowTitle(), QString::fromStdString(failure));
}

void fUCalcImport::showLists() {
    const auto fill = [](QListWidget* list, const auto& items) {
        list->clear();
        for (const std::string& text : items) list->addItem(QString::fromStdString(text));
    };
    fill(lstModFuncs, lists_.slotTexts);
    fill(lstUserFuncs, lists_.subs);
    fill(lstVars, lists_.vars);
}

void fUCalcImport::bOpen() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open User Function File"), QString(),
                                                      QStringLiteral("User Functions (*.ufn)"));
    // Cancelling yields an empty path and leaves the remembered file as it was.
    if (path.isEmpty()) return;
    {
        std::lock_guard lock(engine_.mutex);
        engine_.state<UserFunctionStore>().ImportFile = path.toStdString();
    }
    LoadUserFunctions(path);
}

void fUCalcImport::bImport() {
    // Rows are collected before locking; they index lists_, which the widgets were filled from.
    const std::vector<int> slotRows = highlightedRows(lstModFuncs);
    const std::vector<int> subs = highlightedRows(lstUserFuncs);
    const std::vector<int> vars = highlightedRows(lstVars);
    {
        std::lock_guard lock(engine_.mutex);
        engine_.state<UserFunctionStore>().importItems(lists_, slotRows, subs, vars);
    }
    accept();
}

void fUCalcImport::bDeselect() {
    lstModFuncs->clearSelection();
    lstUserFuncs->clearSelection();
    lstVars->clearSelection();
}

}  // namespace veltmark::userfunc
