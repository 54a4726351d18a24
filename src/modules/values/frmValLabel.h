#pragma once
#include <QDialog>
#include <QPoint>

#include "modules/values/LabelSettings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace veltmark {

class ColourSquare;

// The value label dialog of the Value, Number, Bar, VBar and Strobe panels: the label (the control's
// tooltip), the limit or, in face mode, the Strobe's face text, the colour, and Delete. It touches no
// instance: the panel passes the settings in and applies what comes back.
class frmValLabel : public QDialog {
    Q_OBJECT
public:
    struct Args {
        QString Caption;
        values::ValueLabel Label;
        bool FaceMode = false;     // the limit box edits the face text
        bool ShowColor = false;    // the colour square shows
        bool OfferDelete = false;  // the Delete button shows
    };
    struct Result {
        values::ValueLabel Label;  // as passed in, unless OK was pressed
        bool Delete = false;
    };

    // Opens the dialog modally a little below and right of `corner` (screen pixels), kept inside the
    // screen's right and bottom edges.
    static Result ask(const Args& args, QPoint corner, QWidget* parent);

    frmValLabel(const Args& args, QWidget* parent);

    QLineEdit* labelBox() const { return txLabel_; }
    QLineEdit* limitBox() const { return txValLimit_; }
    ColourSquare* colourSquare() const { return square_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    const Result& result() const { return result_; }

private:
    void limitEdited(const QString& text);
    void confirm();

    Args args_;
    Result result_;
    std::int16_t limit_;  // the last valid limit typed
    QLineEdit* txLabel_;
    QLabel* label2_;
    QLineEdit* txValLimit_;
    ColourSquare* square_;
    QPushButton* delete_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace veltmark
