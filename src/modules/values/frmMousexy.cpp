/*
 * Draws a mouse pad's panel and turns presses, drags and releases on it into edits of the pad's
 * instance. Every edit goes through edit, which runs the change on the instance through withModule
 * and then calls refresh. readValue copies the pad's size, puck places, grid steps and label
 * values into fields, and showValue, applySize and paintEvent work only from those copies. Points
 * cross between panel pixels and pad twips through toTwips and fromTwips, both measured from the
 * contents rectangle's top left. dragsPuck_ decides whether mouse events go to the pad or on to
 * frmValueFrame's own handlers.
 */
#include "modules/values/frmMousexy.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

// Fill and border of the four pucks.
struct PuckColours {
    QColor fill, border;
};
// Indexed by puck number: paintEvent uses entry k for puck k.
const PuckColours kPuckColours[MousexyInstance::kPucks] = {
    {{255, 255, 0}, {192, 192, 0}}, {{0, 255, 0}, {0, 192, 0}}, {{255, 0, 0}, {192, 0, 0}}, {{255, 128, 0}, {192, 64, 0}}};
const QColor kGrid(128, 128, 128);
const QColor kGridMiddle(160, 160, 160);

// Packs left, right and middle into bits 1, 2 and 4, so left plus middle held gives 5; any other
// button is dropped.
int buttonsOf(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

frmMousexy::frmMousexy(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index), Command1_(new QToolButton(this)),
      Label1_(addLabel(QString(), PanelStyle::twips(180, 0, 330, 165), Qt::AlignCenter)),
      Label2_(addLabel(QString(), PanelStyle::twips(465, 0, 330, 165), Qt::AlignCenter)) {
    using PanelStyle::twips;
    nameLabel()->hide();
    setResizable(MousexyInstance::kMargin, 135);
    Command1_->setGeometry(twips(0, 0, 120, 135).translated(frameWidth(), frameWidth()));
    Command1_->setFocusPolicy(Qt::NoFocus);
    Command1_->setToolTip(QStringLiteral(" MousePad-%1 Click to show/hide pucks; shift-click to delete.").arg(index + 1));
    Label1_->hide();
    Label2_->hide();
    // A press with Shift deletes the pad at once; a plain click changes the number of pucks.
    connect(Command1_, &QAbstractButton::pressed, this, [this] {
        // The comparison is exact, so only Shift alone deletes: Shift together with Ctrl does not.
        if (QApplication::keyboardModifiers() != Qt::ShiftModifier) return;
        withModule([&](MousexyInstance&) { engine_.type(type_)->Unload(static_cast<std::int16_t>(index_)); });
    });
    // clicked comes on release over the button, so a plain click reaches cyclePucks after pressed
    // has passed it by.
    connect(Command1_, &QAbstractButton::clicked, this, [this] { edit([](MousexyInstance& pad) { pad.cyclePucks(); }); });
    refresh();
}

template <class F>
void frmMousexy::edit(F&& f) {
    withModule(std::forward<F>(f));
    refresh();
}

QPointF frmMousexy::toTwips(QPointF at) const {
    // Pixels from the contents corner times kTwipsPerPixel, so a point x pixels right of that
    // corner becomes x * kTwipsPerPixel twips.
    return (at - QPointF(contentsRect().topLeft())) * kTwipsPerPixel;
}

QPoint frmMousexy::fromTwips(double x, double y) const {
    // The inverse of toTwips, rounded to whole pixels.
    return contentsRect().topLeft() + QPoint(qRound(x / kTwipsPerPixel), qRound(y / kTwipsPerPixel));
}

void frmMousexy::readValue(MousexyInstance& pad) {
    w_ = pad.W;
    h_ = pad.H;
    puckW_ = pad.PuckW;
    puckH_ = pad.PuckH;
    left_ = pad.PuckLeft;
    top_ = pad.PuckTop;
    extra_ = pad.ExtraPucks;
    gridX_ = pad.GridStepX;
    gridY_ = pad.GridStepY;
    commandShown_ = pad.CommandShown;
    labelsShown_ = pad.LabelsShown;
    label1_ = pad.Label1;
    label2_ = pad.Label2;
}

void frmMousexy::showValue() {
    applySize();
    Command1_->setVisible(commandShown_);
    Label1_->setVisible(labelsShown_);
    Label2_->setVisible(labelsShown_);
    Label1_->setText(QString::number(label1_));
    Label2_->setText(QString::number(label2_));
    update();
}

// The panel takes the pad's size; a size the layout corrected snaps the panel back.
void frmMousexy::applySize() {
    const int frame = 2 * frameWidth();
    // The pad's twips in pixels, plus the frame on both sides.
    const QSize size(qRound(w_ / kTwipsPerPixel) + frame, qRound(h_ / kTwipsPerPixel) + frame);
    // Resizing only on a difference keeps an unchanged size from raising a resizeEvent.
    if (this->size() != size) resize(size);
}

void frmMousexy::resizeEvent(QResizeEvent* event) {
    frmValueFrame::resizeEvent(event);
    const QRect inner = contentsRect();
    // Only a size the pad does not have yet is the user's: the panel's own settings come back here too.
    if (inner.width() == qRound(w_ / kTwipsPerPixel) && inner.height() == qRound(h_ / kTwipsPerPixel)) return;
    // A size the user dragged is turned into twips and offered to the pad. edit then re-reads the
    // size the pad accepted, and applySize sets the panel to it.
    const float w = static_cast<float>(inner.width() * kTwipsPerPixel);
    const float h = static_cast<float>(inner.height() * kTwipsPerPixel);
    edit([&](MousexyInstance& pad) { pad.resize(w, h); });
}

void frmMousexy::paintEvent(QPaintEvent* event) {
    frmValueFrame::paintEvent(event);
    QPainter p(this);
    // From here on, the painter works in twips, so the pad's coordinates are drawn as they are.
    p.translate(contentsRect().topLeft());
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    for (int k = 0; k < MousexyInstance::kGridLines; ++k) {
        // Pen width 0 is Qt's cosmetic one-pixel line, whatever the scale. Line index 3 is the
        // fourth line and is drawn lighter.
        p.setPen(QPen(k == 3 ? kGridMiddle : kGrid, 0));
        // Lines fall at (k + 1) times the step, and a step of 0 or less draws none in that
        // direction.
        if (gridX_ > 0) p.drawLine(QPointF((k + 1) * gridX_, 0), QPointF((k + 1) * gridX_, h_));
        if (gridY_ > 0) p.drawLine(QPointF(0, (k + 1) * gridY_), QPointF(w_, (k + 1) * gridY_));
    }
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn from the last puck to the first, so puck 0 ends up on top.
    for (int k = MousexyInstance::kPucks - 1; k >= 0; --k) {
        // extra_ counts the pucks beyond the first: 0 draws only puck 0, and 3 draws all four.
        if (k > extra_) continue;
        // A border width of kTwipsPerPixel twips is one pixel after the scaling.
        p.setPen(QPen(kPuckColours[k].border, kTwipsPerPixel));
        p.setBrush(kPuckColours[k].fill);
        p.drawEllipse(QRectF(left_[k], top_[k], puckW_, puckH_));
    }
}

void frmMousexy::mousePressEvent(QMouseEvent* event) {
    // Another button pressed during a drag joins the buttons held.
    if (dragsPuck_) {
        mouseMoveEvent(event);
        return;
    }
    const QPointF at = toTwips(event->position());
    bool grabbed = false;
    // The pad says whether a puck lies under the point, and that answer decides who owns the whole
    // drag.
    edit([&](MousexyInstance& pad) { grabbed = pad.press(static_cast<float>(at.x()), static_cast<float>(at.y())); });
    dragsPuck_ = grabbed;
    // With no puck under it, the press goes to the frame's own handling.
    if (!grabbed) frmValueFrame::mousePressEvent(event);
}

void frmMousexy::mouseMoveEvent(QMouseEvent* event) {
    if (!dragsPuck_) {
        frmValueFrame::mouseMoveEvent(event);
        return;
    }
    const QPointF at = toTwips(event->position());
    // The buttons are sent on every move, so a button added mid-drag (routed here from
    // mousePressEvent) reaches the pad.
    const int buttons = buttonsOf(event->buttons());
    edit([&](MousexyInstance& pad) { pad.move(static_cast<float>(at.x()), static_cast<float>(at.y()), buttons); });
}

void frmMousexy::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragsPuck_) {
        frmValueFrame::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the edit, so the next press starts a fresh hit test.
    dragsPuck_ = false;
    edit([](MousexyInstance& pad) { pad.release(); });
}

}  // namespace veltmark
