/*
 * Builds ImgOut's panel. The image list and the attribute list sit in row kListRow, and the D box
 * sits in the row under them. Each passes the user's choice to the instance through withModule.
 * read stores the image count, chosen image, attribute and dot flag, and showInstance sets the
 * widgets from them, changing only what differs.
 */
#include "modules/fractals/frmImgOut.h"

#include "modules/fractals/frmFractalsFace.h"

namespace veltmark {
namespace {

constexpr int kListRow = 4;

}  // namespace

frmImgOut::frmImgOut(Desktop& desktop, TypeId type, int index)
    : InputColumnPanel(desktop, type, index, kFractalsFace), cbXmID_(new QComboBox(this)),
      cbFunc_(new QComboBox(this)), cbPix_(new QCheckBox(QStringLiteral("D"), this)) {
    using PanelStyle::twips;
    // The panel ends 30 twips into the second row under the lists, which leaves the row between
    // them for the D box.
    setPanelSize(kFractalsFace.width, kFractalsFace.rowTop(kListRow + 2) + 30);
    const int top = kFractalsFace.rowTop(kListRow) + 15;
    cbXmID_->setGeometry(twips(30, top, 500, 285));
    cbXmID_->setToolTip(QStringLiteral("Image Module to get pixel from"));
    // The list holds a single "1" until showInstance learns the number of images.
    cbXmID_->addItem(QStringLiteral("1"));
    cbFunc_->setGeometry(twips(kFractalsFace.buttonLeft + 150, top, kFractalsFace.buttonWidth - 150, 285));
    cbFunc_->setToolTip(QStringLiteral("Select Pixel  attribute"));
    for (const char* name : ImgOutInstance::kAttributeNames) cbFunc_->addItem(QString::fromLatin1(name));
    cbPix_->setGeometry(twips(30, kFractalsFace.rowTop(kListRow + 1) + 15, 500, 285));
    cbPix_->setToolTip(QStringLiteral("Click in to show dot at X,Y"));
    cbPix_->setPalette(PanelStyle::palette(PanelStyle::kFace, PanelStyle::kText));
    for (QWidget* w : {static_cast<QWidget*>(cbXmID_), static_cast<QWidget*>(cbFunc_), static_cast<QWidget*>(cbPix_)}) {
        w->setFont(PanelStyle::smallFont());
        w->setFocusPolicy(Qt::NoFocus);
    }
    // Only the user's acts set the instance; the output follows when X or Y moves.
    connect(cbXmID_, &QComboBox::activated, this, [this](int position) {
        withModule([&](ImgOutInstance& inst) { inst.chooseImage(position); });
    });
    connect(cbFunc_, &QComboBox::activated, this, [this](int item) {
        withModule([&](ImgOutInstance& inst) { inst.chooseAttribute(item); });
    });
    connect(cbPix_, &QCheckBox::clicked, this, [this](bool on) {
        withModule([&](ImgOutInstance& inst) { inst.setDot(on); });
    });
}

void frmImgOut::read(ImgOutInstance& inst) {
    InputColumnPanel::read(inst);
    images_ = inst.imageCount();
    image_ = inst.Image;
    attribute_ = inst.Attribute;
    dot_ = inst.dotOn();
}

// An index the list does not hold selects nothing.
void frmImgOut::showInstance() {
    InputColumnPanel::showInstance();
    // The list is rebuilt only when the count changed, with entries numbered from 1.
    if (cbXmID_->count() != images_) {
        cbXmID_->clear();
        for (int i = 1; i <= images_; ++i) cbXmID_->addItem(QString::number(i));
    }
    // With two images, a stored index of 2 gives -1.
    const int image = image_ < images_ ? image_ : -1;
    if (cbXmID_->currentIndex() != image) cbXmID_->setCurrentIndex(image);
    const int attribute = attribute_ < ImgOutInstance::kAttributes ? attribute_ : -1;
    if (cbFunc_->currentIndex() != attribute) cbFunc_->setCurrentIndex(attribute);
    if (cbPix_->isChecked() != dot_) cbPix_->setChecked(dot_);
}

}  // namespace veltmark
