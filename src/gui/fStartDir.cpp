/*
 * Lets the user pick the folder the file dialogs start in, kept in the setting
 * Settings/DefaultDir. The dialog starts from the stored value. A click in the folder tree
 * replaces that value with the folder's path, and Float empties it. Only OK writes the value back
 * and passes it to SetCurrentDir; Cancel leaves the setting as it was.
 */
#include "gui/fStartDir.h"

#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/Paths.h"

namespace veltmark {

fStartDir::fStartDir(QSettings& settings, const QString& currentDirectory, QWidget* parent)
    : QDialog(parent), settings_(settings), model_(new QFileSystemModel(this)), Dir1(new QTreeView(this)),
      cmdFloat(new QPushButton(QStringLiteral("Float"), this)) {
    setWindowTitle(QStringLiteral("Current: ") + currentDirectory);
    chosen_ = settings_.value(QStringLiteral("Settings/DefaultDir")).toString();
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());
    Dir1->setModel(model_);
    // Column 0 is the folder name; the other columns would only repeat file details for every
    // folder.
    for (int column = 1; column < model_->columnCount(); ++column) Dir1->hideColumn(column);
    Dir1->setHeaderHidden(true);
    Dir1->setCurrentIndex(model_->index(currentDirectory));
    cmdFloat->setToolTip(QStringLiteral("Make startup directory last one visited."));
    // Float has something to do only while a folder is chosen, so it starts disabled when the
    // stored value is empty.
    cmdFloat->setEnabled(!chosen_.isEmpty());

    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        // A trailing slash is added to the path, so a click on C:/Music stores C:/Music/.
        chosen_ = model_->filePath(index) + QLatin1Char('/');
        cmdFloat->setEnabled(true);
    });
    connect(cmdFloat, &QPushButton::clicked, this, [this] {
        chosen_.clear();
        cmdFloat->setEnabled(false);
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, [this] {
        settings_.setValue(QStringLiteral("Settings/DefaultDir"), chosen_);
        SetCurrentDir(chosen_);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdFloat);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Dir1);
    layout->addLayout(buttons);
    resize(380, 420);
}

}  // namespace veltmark
