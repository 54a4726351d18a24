#pragma once
#include <QDialog>
#include <array>

#include "userfunc/library/TextSets.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace veltmark {
class Engine;
}

namespace veltmark::userfunc {

// "Show Text": one text set at a time, its lines numbered and, with "Show Hash", each line's number from
// the last TxtHash. The editor shows it modally; a set is copied under the engine lock, so the clock never
// waits for the drawing.
class fTxShow final : public QDialog {
    Q_OBJECT
public:
    explicit fTxShow(Engine& engine, QWidget* parent = nullptr);

    // Shows set k; nothing happens for an empty set.
    void showSet(int k);

private:
    int selectedSet() const;

    Engine& engine_;
    std::array<QRadioButton*, kTextSets> bTxtSet{};
    QCheckBox* chHash = nullptr;
    QPushButton* bExit = nullptr;
    QPlainTextEdit* txShow = nullptr;
    QPushButton* Dummy = nullptr;
};

}  // namespace veltmark::userfunc
