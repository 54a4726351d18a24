/*
 * A modal dialog that edits a value label: tip, either a face text or a numeric limit, an optional
 * colour square and an optional Delete button. ask builds it, places it offset from a corner, runs
 * it and returns the Result. OK runs confirm to copy the fields into the label, Delete only sets
 * the flag, and Cancel leaves the incoming label as it was.
 */
#include "modules/values/frmValLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "gui/Desktop.h"
#include "gui/PanelStyle.h"
#include "modules/values/frmLabelParts.h"

namespace veltmark {
namespace {

// The dialog's offset from the given corner, in twips; ask turns it into pixels.
constexpr int kOffsetTwips = 600;
// Face text is cut to 8 characters.
constexpr int kFaceWidth = 8;
// The colour chooser opens on cyan, whatever the square shows.
const QColor kPreset(0, 255, 255);

}  // namespace

frmValLabel::frmValLabel(const Args& args, QWidget* parent)
    : QDialog(parent), args_(args), result_{args.Label, false},
      limit_(std::clamp<std::int16_t>(args.Label.Limit, 1, values::kMaxLimit)) {
    using PanelStyle::twips;
    setWindowTitle(args.Caption);
    setFont(PanelStyle::smallFont());
    setFixedSize(twips(0, 0, 4755, 765).size());

    auto* label1 = new QLabel(QStringLiteral("T.Tip:"), this);
    label1->setGeometry(twips(120, 75, 420, 195));
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txLabel_ = new QLineEdit(QString::fromStdString(args.Label.Tip), this);
    txLabel_->setGeometry(twips(600, 15, 3975, 285));

    label2_ = new QLabel(args.FaceMode ? QStringLiteral("Face:") : QStringLiteral("Limit"), this);
    label2_->setGeometry(twips(225, 435, 315, 195));
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txValLimit_ = new QLineEdit(this);
    if (args.FaceMode) {
        txValLimit_->setGeometry(twips(630, 390, 810, 285));
        txValLimit_->setMaxLength(kFaceWidth);
        txValLimit_->setText(QString::fromStdString(args.Label.Face));
    } else {
        txValLimit_->setGeometry(twips(630, 390, 405, 285));
        txValLimit_->setMaxLength(8);
        txValLimit_->setAlignment(Qt::AlignCenter);
        txValLimit_->setText(QString::number(limit_));
        // Only the limit field is watched, and it is checked on every keystroke.
        connect(txValLimit_, &QLineEdit::textEdited, this, &frmValLabel::limitEdited);
    }

    square_ = new ColourSquare(this, args.Label.Color, kPreset);
    square_->setGeometry(twips(1545, 390, 405, 285));
    square_->setToolTip(QStringLiteral("Bar Color"));
    square_->setVisible(args.ShowColor);

    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    delete_->setGeometry(twips(2340, 367, 750, 330));
    delete_->setVisible(args.OfferDelete);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(twips(3120, 367, 750, 330));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(twips(3900, 367, 750, 330));

    connect(ok_, &QPushButton::clicked, this, &frmValLabel::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Delete accepts without copying the fields, so the label in the result stays as it came in.
    connect(delete_, &QPushButton::clicked, this, [this] {
        result_.Delete = true;
        accept();
    });
    txLabel_->setFocus();
}

// Every change is taken at once: a number becomes the limit, clamped to 1..127, and anything else puts
// the last valid limit back.
void frmValLabel::limitEdited(const QString& text) {
    if (const std::optional<std::int16_t> limit = values::LimitOf(text.toStdString())) limit_ = *limit;
    const QString shown = QString::number(limit_);
    // setText does not emit textEdited, so the rewrite does not come back here. When the text
    // already matches, the cursor stays where it is.
    if (text != shown) txValLimit_->setText(shown);
}

// Tip and colour are always written. Only one of Face and Limit is written, by mode, and the other
// keeps its incoming value.
void frmValLabel::confirm() {
    values::ValueLabel& label = result_.Label;
    label.Tip = txLabel_->text().toStdString();
    if (args_.FaceMode)
        label.Face = txValLimit_->text().toStdString();
    else
        label.Limit = limit_;
    label.Color = square_->color();
    accept();
}

frmValLabel::Result frmValLabel::ask(const Args& args, QPoint corner, QWidget* parent) {
    frmValLabel dialog(args, parent);
    // The offset is divided into pixels and added to the corner before placing.
    placeLabelDialog(dialog, corner + QPoint(kOffsetTwips, kOffsetTwips) / kTwipsPerPixel);
    // Runs modally, and the result is read only after it closes.
    dialog.exec();
    return dialog.result();
}

}  // namespace veltmark
