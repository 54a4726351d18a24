/*
 * A Pic Button's panel and the dialog that shows its picture. eventFilter watches for the button's
 * release inside it and queues released(). With Ctrl held, that lets the user choose a file.
 * Otherwise it opens frmInfoButPicImage modally on the file the instance reports. The dialog sizes
 * itself to the picture, or falls back to the designed size with a message for a file that is no
 * picture. It opens at the panel's screen position, pulled back inside the screen's right and
 * bottom edges.
 */
#include "modules/display/frmInfoButPic.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "gui/PanelStyle.h"
#include "gui/widgets/StatusIcon.h"
#include "modules/display/PictureFile.h"
#include "modules/display/frmInfoButton.h"
#include "modules/display/frmInfoPic.h"

namespace veltmark {
namespace {

// The window as designed, before a picture sizes it, twips.
constexpr int kDesignedWidth = 2355;
constexpr int kDesignedHeight = 1080;

}  // namespace

frmInfoButPicImage::frmInfoButPicImage(QWidget* owner, const std::string& file, QPoint at)
    : QDialog(owner), picture_(new QLabel(this)) {
    setWindowFlag(Qt::Tool);
    setWindowTitle(QStringLiteral("Info Button Picture"));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QImage image = readPictureFile(file);
    // The designed size stays only when the image could not be read.
    QSize twips(kDesignedWidth, kDesignedHeight);
    if (image.isNull()) {
        picture_->setText(QStringLiteral("The file could not be read as a picture:\n") + QString::fromStdString(file));
        picture_->setWordWrap(true);
        // A 4-pixel margin on each side: width is 2355 / kTwipsPerPixel - 8.
        picture_->setGeometry(4, 4, kDesignedWidth / kTwipsPerPixel - 8, kDesignedHeight / kTwipsPerPixel - 8);
    } else {
        picture_->setPixmap(QPixmap::fromImage(image));
        picture_->setGeometry(0, 0, image.width(), image.height());
        twips = QSize(picWindowWidth(image.width()), picWindowHeight(image.height()));
        // The caption is built from the file and the window width in twips.
        setWindowTitle(QString::fromStdString(picWindowCaption(file, twips.width())));
    }
    // Uses the owner's screen if there is one, else the primary screen, so placement always has a
    // screen rectangle.
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    // Dividing a QSize by an int scales both sides, turning twips into pixels.
    setFixedSize(twips / kTwipsPerPixel);
    setGeometry(frmInfoButtonText::placeOnScreen(at, size(), screen->geometry()));
}

frmInfoButPic::frmInfoButPic(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), picture_(new QPushButton(QStringLiteral("Picture"), this)) {
    using PanelStyle::twips;
    setPanelSize(690, 450);
    setStatusForm(StatusForm::DeleteQuestion);
    statusIcon()->setGeometry(twips(30, 15, 180, 180));
    nameLabel()->move(twips(240, 30, 330, 165).topLeft());
    picture_->setGeometry(twips(30, 225, 645, 210));
    picture_->setToolTip(QStringLiteral("Click to View; Ctrl-click to load picture"));
    picture_->setFocusPolicy(Qt::NoFocus);
    picture_->installEventFilter(this);
}

bool frmInfoButPic::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        // A release outside the button, as when the pointer is dragged off, does nothing.
        if (picture_->rect().contains(release->position().toPoint())) {
            const bool ctrl = release->modifiers() & Qt::ControlModifier;
            // The button comes up first; the windows open after the release has been handled.
            QMetaObject::invokeMethod(this, [this, ctrl] { released(ctrl); }, Qt::QueuedConnection);
        }
    }
    // The release is still passed on, so the button handles it normally.
    return PanelOf::eventFilter(watched, event);
}

void frmInfoButPic::released(bool ctrl) {
    if (ctrl)
        chooseFile();
    else
        showPicture();
}

void frmInfoButPic::tell(const QString& text) {
    QMessageBox::critical(window(), QApplication::applicationName(), text);
}

void frmInfoButPic::chooseFile() {
    // The file dialog runs its own event loop, in which the panel may be deleted. self is then
    // null and nothing more is done.
    QPointer<frmInfoButPic> self(this);
    const QString path = askForPicture(window());
    if (!self || path.isEmpty()) return;
    const std::string file = path.toStdString();
    // Only Taken goes on to store the file. Both failures report and return early.
    switch (checkPictureChoice(file)) {
    case PictureChoice::NotFound: tell(QStringLiteral("Image File Not Found: ") + path); return;
    // The button keeps the picture it had.
    case PictureChoice::Unreadable: tell(QStringLiteral("Image File Not Readable: ") + path); return;
    case PictureChoice::Taken: break;
    }
    withModule([&](InfoButPicInstance& button) { button.choose(file); });
}

void frmInfoButPic::showPicture() {
    std::string stored;
    std::string file;
    // withModule returns false when its callback did not run, and then no window opens.
    if (!withModule([&](InfoButPicInstance& button) {
            stored = button.fileName();
            file = button.shownFile();
        }))
        return;
    // An empty shown file means nothing was found for the stored name, so the message names the
    // stored name.
    if (file.empty()) {
        tell(QStringLiteral("Image File Not Found: ") + QString::fromStdString(stored));
        return;
    }
    // The dialog lives on the stack and is destroyed when exec() returns.
    frmInfoButPicImage window(this->window(), file, mapToGlobal(QPoint(0, 0)));
    window.exec();
}

}  // namespace veltmark
