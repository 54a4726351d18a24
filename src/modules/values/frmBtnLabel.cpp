/*
 * Builds the Button's label dialog from a ButtonLabel: a tooltip edit, on and off value boxes,
 * four colour squares, and Delete, OK and Cancel. The result starts as a copy of the passed
 * settings. Only OK copies the widgets back into it; Delete sets the flag and accepts with the
 * settings unchanged, and Cancel leaves both untouched. ask builds the dialog, places it offset
 * from the panel, runs it modally and returns the result.
 */
#include "modules/values/frmBtnLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/Desktop.h"
#include "gui/PanelStyle.h"
#include "gui/widgets/ValueBox.h"
#include "modules/values/frmLabelParts.h"

namespace veltmark {
namespace {

// How far right and down of the panel's corner the dialog opens, in twips; ask converts it to
// pixels.
constexpr int kOffsetTwips = 1200;

// The colour squares by Square: the colour chooser opens on a preset of each, whatever the square shows.
struct SquareDecl {
    std::int32_t ButtonLabel::*color;
    QColor preset;
    const char* tip;
    int left;  // twips
};
// Each entry holds a member pointer into ButtonLabel, so the constructor and confirm handle all
// four colours in one loop; the order matches the Square enum, which square() indexes by.
const SquareDecl kSquares[4] = {
    {&ButtonLabel::OnBackColor, QColor(255, 0, 0), "Change On Color", 1950},
    {&ButtonLabel::OffBackColor, QColor(128, 0, 0), "Change Off Color", 2310},
    {&ButtonLabel::OnForeColor, QColor(0, 0, 0), "Change On Text Color", 2670},
    {&ButtonLabel::OffForeColor, QColor(255, 255, 255), "Change Off Text Color", 3030},
};

}  // namespace

frmBtnLabel::frmBtnLabel(const ButtonLabel& label, int index, bool offerDelete, QWidget* parent)
    : QDialog(parent), result_{label, false} {
    using PanelStyle::twips;
    // The title counts from 1: index 0 shows "Button 1".
    setWindowTitle(QStringLiteral("Button %1").arg(index + 1));
    setFont(PanelStyle::smallFont());
    setFixedSize(twips(0, 0, 4755, 1200).size());

    // Captions are right-aligned against the field to their right.
    auto addLabel = [this](const char* text, QRect place) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setGeometry(place);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    addLabel("T.Tip:", twips(60, 75, 480, 195));
    txLabel_ = new QLineEdit(QString::fromStdString(label.Tip), this);
    txLabel_->setGeometry(twips(600, 15, 3975, 285));
    txLabel_->setToolTip(QStringLiteral("Change tool tip label"));

    auto addValue = [this](std::uint8_t value, const char* tip, QRect place) {
        auto* box = new ValueBox(this, ValueBox::Mode::Edit);
        box->setGeometry(place);
        box->setValue(value);
        box->setToolTip(QString::fromLatin1(tip));
        return box;
    };
    addLabel("On:", twips(60, 435, 480, 195));
    txValOn_ = addValue(label.OnValue, "Change On Value", twips(600, 390, 450, 285));
    addLabel("Off:", twips(1050, 435, 330, 195));
    txValOff_ = addValue(label.OffValue, "Change Off Value", twips(1440, 390, 450, 285));

    for (int k = 0; k < 4; ++k) {
        const SquareDecl& d = kSquares[k];
        // Each square starts on the stored colour and keeps its preset for the chooser.
        squares_[k] = new ColourSquare(this, label.*d.color, d.preset);
        squares_[k]->setGeometry(twips(d.left, 390, 285, 285));
        squares_[k]->setToolTip(QString::fromLatin1(d.tip));
    }

    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    delete_->setGeometry(twips(2340, 795, 750, 330));
    // The Delete button always exists but is shown only when offered.
    delete_->setVisible(offerDelete);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(twips(3120, 795, 750, 330));
    ok_->setToolTip(QStringLiteral("Update and Exit"));
    // As the default button, OK also answers Enter, which runs confirm.
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(twips(3900, 795, 750, 330));
    cancel_->setToolTip(QStringLiteral("Discard and Exit"));

    connect(ok_, &QPushButton::clicked, this, &frmBtnLabel::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Delete accepts without running confirm, so any edits in the widgets are dropped and the
    // label stays as passed in.
    connect(delete_, &QPushButton::clicked, this, [this] {
        result_.Delete = true;
        accept();
    });
    txLabel_->setFocus();
}

void frmBtnLabel::confirm() {
    ButtonLabel& label = result_.Label;
    label.Tip = txLabel_->text().toStdString();
    // The box values are cast to single bytes, as the label stores them.
    label.OnValue = static_cast<std::uint8_t>(txValOn_->value());
    label.OffValue = static_cast<std::uint8_t>(txValOff_->value());
    // Writes each square's colour through the same member pointer that read it.
    for (int k = 0; k < 4; ++k) label.*kSquares[k].color = squares_[k]->color();
    accept();
}

frmBtnLabel::Result frmBtnLabel::ask(const ButtonLabel& label, int index, QPoint panel, bool offerDelete,
                                     QWidget* parent) {
    frmBtnLabel dialog(label, index, offerDelete, parent);
    // The twip offset is converted to pixels, added to the panel corner, then pulled back inside
    // the screen.
    placeLabelDialog(dialog, panel + QPoint(kOffsetTwips, kOffsetTwips) / kTwipsPerPixel);
    dialog.exec();
    // Whichever way the dialog closed, result_ already holds the answer; closing the window acts
    // as Cancel.
    return dialog.result();
}

}  // namespace veltmark
