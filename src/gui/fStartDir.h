#pragma once
#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QSettings;
class QTreeView;

namespace veltmark {

// Chooses the folder that the file dialogs start in, kept as the setting "DefaultDir"; "Float" goes back
// to starting in the folder last worked in.
class fStartDir : public QDialog {
    Q_OBJECT
public:
    fStartDir(QSettings& settings, const QString& currentDirectory, QWidget* parent = nullptr);
    // The chosen folder after OK ("" for the last-visited folder).
    QString ChosenDir() const { return chosen_; }

private:
    QSettings& settings_;
    QString chosen_;
    QFileSystemModel* model_;
    QTreeView* Dir1;
    QPushButton* cmdFloat;
};

}  // namespace veltmark
