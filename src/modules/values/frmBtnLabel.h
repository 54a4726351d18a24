#pragma once
#include <QDialog>
#include <QPoint>
#include <array>

#include "modules/values/Button.h"

class QLineEdit;
class QPushButton;

namespace veltmark {

class ColourSquare;
class ValueBox;

// The Button's label dialog: tooltip, on and off values, the four colours, and Delete. It touches no
// instance: the panel passes the settings in and applies what comes back.
class frmBtnLabel : public QDialog {
    Q_OBJECT
public:
    struct Result {
        ButtonLabel Label;  // as passed in, unless OK was pressed
        bool Delete = false;
    };
    enum Square { kOnBack, kOffBack, kOnFore, kOffFore };

    // Opens the dialog modally a little below and right of the panel's top left corner `panel` (screen
    // pixels), kept inside the screen's right and bottom edges.
    static Result ask(const ButtonLabel& label, int index, QPoint panel, bool offerDelete, QWidget* parent);

    frmBtnLabel(const ButtonLabel& label, int index, bool offerDelete, QWidget* parent);

    QLineEdit* labelBox() const { return txLabel_; }
    ValueBox* onBox() const { return txValOn_; }
    ValueBox* offBox() const { return txValOff_; }
    ColourSquare* square(Square k) const { return squares_[k]; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    const Result& result() const { return result_; }

private:
    void confirm();

    Result result_;
    QLineEdit* txLabel_;
    ValueBox* txValOn_;
    ValueBox* txValOff_;
    std::array<ColourSquare*, 4> squares_{};
    QPushButton* delete_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace veltmark
