/*
 * An Info Button's panel and its text window. openText copies the text and window size from the
 * instance and places the window at the panel's screen position, kept inside the screen's right
 * and bottom edges. It then runs the window modally and hands the edited text and the final size
 * in twips back through closed(). Typing in the window marks the patch modified, under the
 * engine's mutex.
 */
#include "modules/display/frmInfoButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <mutex>

#include "gui/PanelStyle.h"
#include "gui/widgets/StatusIcon.h"

namespace veltmark {

frmInfoButtonText::frmInfoButtonText(QWidget* owner, Engine& engine, const QString& text, QRect place)
    : QDialog(owner), engine_(engine), text_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Info Button Text"));
    setGeometry(place);
    text_->setFont(QFont(QStringLiteral("Arial"), 9));
    text_->setPlainText(text);
    text_->move(2, 2);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        // loaded_ stays false while the constructor sets the text, so the initial setPlainText
        // does not mark the patch modified.
        if (!loaded_) return;
        // The engine's utilities are touched only while holding its mutex.
        std::lock_guard lock(engine_.mutex);
        engine_.utilities.SetModified(true);
    });
    loaded_ = true;
}

QRect frmInfoButtonText::placeOnScreen(QPoint at, QSize size, const QRect& screen) {
    QPoint place = at;
    // For example, a screen 1920 px wide has right() 1919. A 400 px window at x 1700 would end at
    // 2100, so x becomes 1520.
    if (place.x() + size.width() > screen.right() + 1) place.setX(screen.right() + 1 - size.width());
    if (place.y() + size.height() > screen.bottom() + 1) place.setY(screen.bottom() + 1 - size.height());
    return {place, size};
}

void frmInfoButtonText::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A window made smaller than its margins leaves the box at no size.
    text_->resize(std::max(0, width() - 210 / kTwipsPerPixel), std::max(0, height() - 480 / kTwipsPerPixel));
}

frmInfoButton::frmInfoButton(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), info_(new QPushButton(QStringLiteral("Info"), this)) {
    using PanelStyle::twips;
    setPanelSize(690, 450);
    setStatusForm(StatusForm::DeleteQuestion);
    statusIcon()->setGeometry(twips(30, 15, 180, 180));
    nameLabel()->move(twips(240, 30, 330, 165).topLeft());
    info_->setGeometry(twips(30, 225, 645, 210));
    info_->setToolTip(QStringLiteral("Click to View"));
    info_->setFocusPolicy(Qt::NoFocus);
    connect(info_, &QAbstractButton::clicked, this, &frmInfoButton::openText);
}

void frmInfoButton::openText() {
    QString text;
    QSize size;
    if (!withModule([&](InfoButtonInstance& button) {
            text = QString::fromStdString(button.text());
            size = QSize(button.openWidth() / kTwipsPerPixel, button.openHeight() / kTwipsPerPixel);
        }))
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect place = frmInfoButtonText::placeOnScreen(mapToGlobal(QPoint(0, 0)), size, screen->geometry());
    // exec() runs an event loop in which the panel may be deleted, so self is checked before
    // touching the instance.
    QPointer<frmInfoButton> self(this);
    frmInfoButtonText window(this->window(), engine_, text, place);
    window.exec();
    if (!self) return;
    const std::string edited = window.textArea()->toPlainText().toStdString();
    withModule([&](InfoButtonInstance& button) {
        // The window's pixel size goes back to twips, so a window of 400×300 px returns
        // 400·kTwipsPerPixel by 300·kTwipsPerPixel.
        button.closed(edited, window.width() * kTwipsPerPixel, window.height() * kTwipsPerPixel);
    });
}

}  // namespace veltmark
