/*
 * An Info Picture panel sized by its instance. read() copies the size, and copies the picture and
 * its tip when the instance's Pictures count differs from the one shown. showInstance() fixes the
 * panel to that size, puts a new picture on the label, then drops the copied image. The corner
 * button loads another picture, or with Shift deletes the instance. askForPicture is the file
 * dialog shared with Pic Button.
 */
#include "modules/display/frmInfoPic.h"

#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "gui/PanelStyle.h"

namespace veltmark {

frmInfoPic::frmInfoPic(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), load_(new QPushButton(this)), picture_(new QLabel(this)) {
    using PanelStyle::twips;
    setFrameShape(QFrame::NoFrame);
    setStatusForm(StatusForm::None);
    nameLabel()->hide();
    picture_->setGeometry(twips(0, 0, InfoPicInstance::kNewSize, InfoPicInstance::kNewSize));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    load_->setGeometry(twips(0, 0, 120, 135));
    load_->setToolTip(QStringLiteral("Click to load picture; Shift-click to delete"));
    load_->setFocusPolicy(Qt::NoFocus);
    load_->installEventFilter(this);
    // picture_ is created after load_ and would cover it, so the button is raised to stay visible
    // and clickable.
    load_->raise();
}

void frmInfoPic::read(InfoPicInstance& note) {
    follow_.read(note);
    size_ = QSize(note.rec().Width / kTwipsPerPixel, note.rec().Height / kTwipsPerPixel);
    pictures_ = note.Pictures;
    // The image is copied only when the count moved, not on every read.
    if (pictures_ != shownPictures_) {
        image_ = note.picture();
        tip_ = note.pictureTip();
    }
}

void frmInfoPic::showInstance() {
    // setFixedSize is called only when the size differs.
    if (size() != size_) setFixedSize(size_);
    if (pictures_ != shownPictures_) {
        shownPictures_ = pictures_;
        picture_->setPixmap(QPixmap::fromImage(image_));
        picture_->resize(image_.size());
        picture_->setToolTip(QString::fromStdString(tip_));
        // Once it is a pixmap, the copied image is released. A new copy comes only with the next
        // change of the count.
        image_ = QImage();
    }
    follow_.show(desktop_);
}

bool frmInfoPic::eventFilter(QObject* watched, QEvent* event) {
    if (watched != load_ || event->type() != QEvent::MouseButtonPress) return PanelOf::eventFilter(watched, event);
    if (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier)
        // Deleted at once, without a question; the panel closes as its instance goes.
        withModule([&](InfoPicInstance& note) { engine_.type(type_)->Unload(note.mID); });
    else
        chooseFile();
    // Every press on the button is consumed, whether it deletes or loads.
    return true;
}

QString askForPicture(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Load an Image"), QString(),
                                        QStringLiteral("Image (*.bmp *.jpg *.gif)"));
}

void frmInfoPic::chooseFile() {
    QPointer<frmInfoPic> self(this);
    const QString path = askForPicture(window());
    if (!self || path.isEmpty()) return;
    const std::string file = path.toStdString();
    NamedPicture read = readNamedPicture(file);
    // A file that is no picture changes nothing: the panel keeps its picture and its name.
    withModule([&](InfoPicInstance& note) { note.choose(file, std::move(read)); });
    // Shows the chosen picture at once instead of waiting for the next update.
    refresh();
}

}  // namespace veltmark
