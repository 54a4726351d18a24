/*
 * Builds the File module's new-sequence dialog by hand, laid out in twips: a size box, a value box
 * and three fill options. OK turns them into a NewDataRequest through readNewDataTexts. The dialog
 * only collects input: ask runs it modally and returns result_, which stays empty unless confirm
 * ran.
 */
#include "modules/files/fSfileNew.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

struct FillOption {
    const char* caption;
    const char* valueText;  // what choosing it puts in the value box
    NewDataFill fill;
};
// Indexed in step with opFillWith_, so both must keep three entries in the order the radio rows
// are laid out.
constexpr FillOption kFillOptions[] = {
    {"Value", "0", NewDataFill::Value},
    {"Random", "255", NewDataFill::Random},
    {"1/f Rand Walk", "127", NewDataFill::RandomWalk},
};

QLabel* addCaption(QWidget* parent, const char* text, QRect place) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

fSfileNew::fSfileNew(const QString& caption, QWidget* parent) : QDialog(parent) {
    using PanelStyle::twips;
    setWindowTitle(caption);
    setFixedSize(twips(0, 0, 3900, 2040).size());
    addCaption(this, "Sequence Size:", twips(60, 150, 1620, 255));
    txSize_ = new QLineEdit(QStringLiteral("128"), this);
    txSize_->setGeometry(twips(1740, 120, 1080, 300));
    addCaption(this, "Value/Range (0 - 255):", twips(60, 570, 1620, 255));
    txValue_ = new QLineEdit(QStringLiteral("0"), this);
    txValue_->setGeometry(twips(1740, 540, 1080, 300));
    addCaption(this, "Fill With:", twips(60, 990, 1620, 255));
    for (std::size_t k = 0; k < opFillWith_.size(); ++k) {
        const FillOption& option = kFillOptions[k];
        auto* button = new QRadioButton(QString::fromLatin1(option.caption), this);
        // The rows are 300 twips apart, with tops at 960, 1260 and 1560.
        button->setGeometry(twips(1740, 960 + static_cast<int>(k) * 300, 1800, 285));
        // The lambda holds a reference to an element of this constexpr array, which lives for the
        // whole program, so the reference stays valid after the loop.
        connect(button, &QRadioButton::clicked, this, [this, &option] { txValue_->setText(QString::fromLatin1(option.valueText)); });
        opFillWith_[k] = button;
    }
    // Value is the default fill, matching the value box's initial "0".
    opFillWith_[0]->setChecked(true);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(twips(3000, 120, 810, 330));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(twips(3000, 540, 810, 330));
    connect(ok_, &QPushButton::clicked, this, &fSfileNew::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<NewDataRequest> fSfileNew::ask(const QString& caption, QWidget* parent) {
    fSfileNew dialog(caption, parent);
    dialog.exec();
    // Cancelling or closing the window never reaches confirm, so result() is still empty.
    return dialog.result();
}

void fSfileNew::confirm() {
    NewDataFill fill = NewDataFill::Value;
    // Falls back to Value if no option is checked.
    for (std::size_t k = 0; k < opFillWith_.size(); ++k)
        if (opFillWith_[k]->isChecked()) fill = kFillOptions[k].fill;
    result_ = readNewDataTexts(txSize_->text().toStdString(), txValue_->text().toStdString(), fill);
    accept();
}

}  // namespace veltmark
