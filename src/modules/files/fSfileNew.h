#pragma once
#include <QDialog>
#include <array>
#include <optional>

#include "modules/files/Sfile.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veltmark {

// The File module's new-sequence dialog: the size, the value or range, and how to fill. It touches no
// instance: the panel applies what comes back.
class fSfileNew : public QDialog {
    Q_OBJECT
public:
    fSfileNew(const QString& caption, QWidget* parent);

    // Opens the dialog modally; none when it was cancelled or closed.
    static std::optional<NewDataRequest> ask(const QString& caption, QWidget* parent);

    QLineEdit* sizeBox() const { return txSize_; }
    QLineEdit* valueBox() const { return txValue_; }
    QRadioButton* fillOption(int k) const { return opFillWith_[static_cast<std::size_t>(k)]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // What OK took; none until then.
    const std::optional<NewDataRequest>& result() const { return result_; }

private:
    void confirm();

    QLineEdit* txSize_;
    QLineEdit* txValue_;
    std::array<QRadioButton*, 3> opFillWith_{};
    QPushButton* ok_;
    QPushButton* cancel_;
    std::optional<NewDataRequest> result_;
};

}  // namespace veltmark
