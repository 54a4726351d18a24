#pragma once
#include <QDialog>

#include "userfunc/editor/UfnFile.h"

class QListWidget;

namespace veltmark {
class Engine;
}

namespace veltmark::userfunc {

// Takes chosen slots, sub functions and variables of another user-function file into the editor's lists.
// Modal; the editor rebuilds the parser when it closes. Shows the file it read last when it opens again.
class fUCalcImport : public QDialog {
    Q_OBJECT
public:
    fUCalcImport(Engine& engine, QWidget* parent);

    // Reads the file into the dialog's lists; a failure says where, keeping what was read before it.
    void LoadUserFunctions(const QString& path);

    void bOpen();
    void bImport();
    void bDeselect();

    QListWidget* lstModFuncs = nullptr;
    QListWidget* lstUserFuncs = nullptr;
    QListWidget* lstVars = nullptr;

private:
    void showLists();

    Engine& engine_;
    UserFunctionLists lists_;
};

}  // namespace veltmark::userfunc
