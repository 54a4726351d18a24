/*
 * An editable text note whose size, text and colour live in its instance. The constructor copies
 * them under withModule and shows them. After that, read() copies from the instance and
 * showInstance() puts the copies on the widgets: the text only when the instance's Written count
 * differs from the count last shown, and the colour only when it changed. Typing writes the text
 * back, while showing_ keeps text the panel sets itself from being sent back as typing. Dragging
 * the right or bottom edge resizes the panel, and every resize stores the new outer size in twips
 * in the instance.
 */
#include "modules/display/frmInfo.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

constexpr int kEdge = 5;  // pixels along the right and bottom edges that resize

// Red is the lowest byte, green the next, blue the third, and higher bits are ignored. For
// example, 0x00FF00 gives red 0, green 255, blue 0.
QColor colourOf(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

frmInfo::frmInfo(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), colour_(new QPushButton(this)), text_(new QPlainTextEdit(this)) {
    using PanelStyle::twips;
    setStatusForm(StatusForm::None);
    nameLabel()->hide();
    colour_->setGeometry(twips(0, 0, 120, 135));
    colour_->setToolTip(QStringLiteral("Change Color; Shift-click to delete"));
    colour_->setFocusPolicy(Qt::NoFocus);
    colour_->installEventFilter(this);
    text_->setGeometry(twips(105, 0, 2595, 1110));
    text_->setFrameShape(QFrame::NoFrame);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(colour_, &QAbstractButton::clicked, this, [this] {
        withModule([](InfoInstance& box) { box.stepColour(); });
        refresh();
    });
    connect(text_, &QPlainTextEdit::textChanged, this, &frmInfo::typed);

    // These defaults stay if withModule does not run its callback.
    int width = InfoInstance::kNewWidth;
    int height = InfoInstance::kNewHeight;
    withModule([&](InfoInstance& box) {
        width = box.rec().Width;
        height = box.rec().Height;
        textRead_ = QString::fromStdString(box.text());
        colourRead_ = box.textColour();
    });
    // setPlainText fires textChanged, and without this flag typed() would write the same text
    // straight back to the instance.
    showing_ = true;
    text_->setPlainText(textRead_);
    showing_ = false;
    showColours(colourRead_);
    // Lifts the size limits so that the stored size, and later edge drags, can set any size.
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Integer division truncates: a 1110-twip height at 15 twips per pixel gives 74 px.
    resize(width / kTwipsPerPixel, height / kTwipsPerPixel);
}

void frmInfo::resizeTo(int widthTwips, int heightTwips) {
    resize(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel);
}

void frmInfo::typed() {
    if (showing_) return;
    const std::string text = text_->toPlainText().toStdString();
    withModule([&](InfoInstance& box) { box.typeText(text); });
}

void frmInfo::read(InfoInstance& box) {
    follow_.read(box);
    writes_ = box.Written;
    colourRead_ = box.textColour();
    // The text is converted only when the write count moved, so unchanged text is not copied on
    // every pass.
    if (writes_ != shownWrites_) textRead_ = QString::fromStdString(box.text());
}

void frmInfo::showInstance() {
    if (writes_ != shownWrites_) {
        shownWrites_ = writes_;
        showing_ = true;
        text_->setPlainText(textRead_);
        showing_ = false;
    }
    showColours(colourRead_);
    follow_.show(desktop_);
}

void frmInfo::showColours(std::int32_t colour) {
    // shownColour_ starts at -1, so the constructor's call applies the palette for any colour the
    // instance can hold from 0 up.
    if (colour == shownColour_) return;
    shownColour_ = colour;
    // Colour 0 pairs with white and any other colour with black, alongside the unpacked colour.
    text_->setPalette(PanelStyle::palette(colour == 0 ? Qt::white : Qt::black, colourOf(colour)));
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == colour_ && event->type() == QEvent::MouseButtonPress &&
        (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier)) {
        // Deleted at once, without a question; the panel closes as its instance goes.
        withModule([&](InfoInstance& box) { engine_.type(type_)->Unload(box.mID); });
        // Consuming the press keeps the button from also clicking and stepping the colour of a box
        // being deleted.
        return true;
    }
    return PanelOf::eventFilter(watched, event);
}

void frmInfo::resizeEvent(QResizeEvent* event) {
    PanelOf::resizeEvent(event);
    const int w = width() * kTwipsPerPixel;
    const int h = height() * kTwipsPerPixel;
    // The text area follows every resize, including the constructor's, with the outer size given
    // in twips.
    text_->setGeometry(PanelStyle::twips(105, 0, infoTextWidth(w), infoTextHeight(h)));
    withModule([&](InfoInstance& box) { box.setSize(w, h); });
}

void frmInfo::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only a left press within kEdge pixels of the edge starts sizing. On a 200 px wide panel,
    // that means x of 195 or more.
    if (event->button() == Qt::LeftButton && (at.x() >= width() - kEdge || at.y() >= height() - kEdge)) {
        sizing_ = true;
        sizeFrom_ = event->globalPosition().toPoint();
        sizeAtPress_ = size();
        return;
    }
    PanelOf::mousePressEvent(event);
}

void frmInfo::mouseMoveEvent(QMouseEvent* event) {
    if (!sizing_) return PanelOf::mouseMoveEvent(event);
    const QPoint by = event->globalPosition().toPoint() - sizeFrom_;
    // The new size is the size at press plus the movement since press, kept at 10 px or more each
    // way. For example, 150 px dragged by -200 gives 10.
    resize(std::max(sizeAtPress_.width() + by.x(), 2 * kEdge), std::max(sizeAtPress_.height() + by.y(), 2 * kEdge));
}

void frmInfo::mouseReleaseEvent(QMouseEvent* event) {
    if (!sizing_) return PanelOf::mouseReleaseEvent(event);
    // The release ends the drag. Size changes were already stored by resizeEvent.
    sizing_ = false;
}

}  // namespace veltmark
