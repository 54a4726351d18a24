/*
 * Runs the Ball module's panel, with a disc painted by BallDisc at the instance's position, a
 * speed button that acts on the modifier keys held, the speed number and a corner grip that sizes
 * the panel. read() copies position, size, speed step and the random-hits flag in twips, and
 * showInstance() turns them into pixels. While the grip is dragged the size lives only in pixels
 * on the widget. It goes back to the instance as twips on release. A press on the grip does
 * nothing while modules are locked.
 */
#include "modules/clocks/frmBall.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "gui/Desktop.h"
#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

// Pixels.
constexpr QPoint kNamePlace(2, 2);
constexpr QRect kSpeedPlace(3, 17, 12, 12);
constexpr QRect kSpeedLabelPlace(17, 17, 20, 12);
constexpr int kGrip = 8;  // the sizing corner, both ways
// However a file or a drag sizes it, the panel stays big enough to be seen and grabbed, and its size fits
// the 16-bit twips of the record.
constexpr int kMinPixels = 24;
constexpr int kMaxPixels = 32767 / kTwipsPerPixel;

const QColor kYellow(255, 255, 0);

const char* const kSpeedTip =
    "Click to change speed; Shift-click to delete; Ctrl-Click to hold/release; Alt-Click for random hits "
    "(turns yellow)";

// Integer division drops any part pixel, and then the clamp keeps the result in [kMinPixels,
// kMaxPixels], so a stored size of 0 still shows 24 pixels.
int toPixels(int twips) { return std::clamp(twips / kTwipsPerPixel, kMinPixels, kMaxPixels); }

// The speed button: what a press does depends on the keys held, and a press that deleted the Ball is the
// end of it, with no click to follow.
class SpeedButton : public QPushButton {
public:
    SpeedButton(QWidget* parent, std::function<bool(Qt::KeyboardModifiers)> pressed)
        : QPushButton(parent), pressed_(std::move(pressed)) {
        // With no focus policy, a click on the button leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Returning before the base handler keeps a press that deleted the Ball from reaching
        // QPushButton, so no clicked signal follows. Buttons other than the left one skip the
        // callback entirely.
        if (event->button() == Qt::LeftButton && !pressed_(event->modifiers())) return;
        QPushButton::mousePressEvent(event);
    }

private:
    std::function<bool(Qt::KeyboardModifiers)> pressed_;
};

}  // namespace

BallDisc::BallDisc(QWidget* parent) : QWidget(parent) {
    // Presses on the disc fall through to the panel, so the face can still be dragged where the
    // ball sits.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The disc's pixel size comes from the instance's fixed ball size in twips.
    const int size = BallInstance::kBallSize / kTwipsPerPixel;
    resize(size, size);
}

void BallDisc::setColour(const QColor& colour) {
    // Repainting only on a real change avoids a redraw on every display refresh.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void BallDisc::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour_.darker(180), 1));
    p.setBrush(colour_);
    // The half-pixel inset keeps the antialiased one-pixel outline inside the widget's edges.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

frmBall::frmBall(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
    setStatusForm(StatusForm::None);
    nameLabel()->move(kNamePlace);
    // Each left press goes through speedPressed first, so the keys held reach the instance before
    // any click.
    speed_ = new SpeedButton(this, [this](Qt::KeyboardModifiers keys) { return speedPressed(keys); });
    speed_->setGeometry(kSpeedPlace);
    speed_->setToolTip(QString::fromLatin1(kSpeedTip));
    // clicked fires on release, and only for a press that did not delete the Ball.
    connect(speed_, &QAbstractButton::clicked, this, &frmBall::speedClicked);
    speedLabel_ = addLabel(QString(), kSpeedLabelPlace, Qt::AlignLeft | Qt::AlignVCenter);
    // Created after the button and label, the disc is a later sibling and stacks above them.
    ball_ = new BallDisc(this);
    // Tracking lets mouseMoveEvent change the cursor over the grip with no button held.
    setMouseTracking(true);
}

QRect frmBall::sizeGrip() const { return QRect(width() - kGrip, height() - kGrip, kGrip, kGrip); }

bool frmBall::speedPressed(Qt::KeyboardModifiers modifiers) {
    int keys = 0;
    // Each Qt modifier becomes the instance's own key bit, e.g. Shift with Ctrl gives kShiftKey |
    // kCtrlKey.
    if (modifiers & Qt::ShiftModifier) keys |= BallInstance::kShiftKey;
    if (modifiers & Qt::ControlModifier) keys |= BallInstance::kCtrlKey;
    if (modifiers & Qt::AltModifier) keys |= BallInstance::kAltKey;
    bool alive = true;
    // A Ball deleted here is gone the moment the call returns: the desktop removes this panel on its notice.
    withModule([&](BallInstance& ball) { alive = ball.pressSpeedButton(keys); });
    // refresh() only runs on a panel that still exists.
    if (alive) refresh();
    return alive;
}

void frmBall::speedClicked() {
    withModule([](BallInstance& ball) { ball.clickSpeedButton(); });
    refresh();
}

void frmBall::read(BallInstance& ball) {
    place_ = QPointF(ball.X, ball.Y);
    size_ = QSize(ball.Width, ball.Height);
    step_ = ball.SpeedStep;
    randomHits_ = ball.RandomHits;
}

void frmBall::showInstance() {
    // A snapshot may bring another size; the user's own sizing wins until it is dropped.
    if (!resizing_) setFixedSize(toPixels(size_.width()), toPixels(size_.height()));
    // The step is counted from 0 but shown from 1, so step 0 reads "1".
    const QString speed = QString::number(step_ + 1);
    if (speedLabel_->text() != speed) speedLabel_->setText(speed);
    ball_->setColour(randomHits_ ? kYellow : PanelStyle::kLampOn);
    // place_ is in twips, and dividing it gives the pixel offset from the top left of the
    // contents.
    ball_->move(contentsRect().topLeft() + (place_ / kTwipsPerPixel).toPoint());
}

void frmBall::paintEvent(QPaintEvent* event) {
    PanelOf::paintEvent(event);
    QPainter p(this);
    p.setPen(PanelStyle::kFace.lighter(170));
    // The grip shrinks by 2 pixels, and the diagonal lines are drawn 3 pixels apart; for the
    // 8-pixel grip that is 6 wide, giving lines at k = 2 and k = 5.
    const QRect grip = sizeGrip().adjusted(0, 0, -2, -2);
    for (int k = 2; k <= grip.width(); k += 3)
        p.drawLine(grip.right() - k, grip.bottom(), grip.right(), grip.bottom() - k);
}

void frmBall::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !sizeGrip().contains(event->position().toPoint()))
        return PanelOf::mousePressEvent(event);
    bool locked = true;
    // locked starts true, so the grip stays inert unless the lambda runs and finds modules
    // unlocked.
    withModule([&](BallInstance&) { locked = engine_.xtras.LockModules; });
    if (locked) return;
    resizing_ = true;
    // A global position keeps the reference point fixed while the panel grows under the mouse.
    resizeFrom_ = event->globalPosition().toPoint();
    sizeFrom_ = size();
}

void frmBall::mouseMoveEvent(QMouseEvent* event) {
    if (!resizing_) {
        if (sizeGrip().contains(event->position().toPoint()))
            setCursor(Qt::SizeFDiagCursor);
        else
            unsetCursor();
        return PanelOf::mouseMoveEvent(event);
    }
    // The new size is the start size plus the mouse's travel, clamped; e.g. 100 wide dragged 30
    // left gives 70.
    const QPoint by = event->globalPosition().toPoint() - resizeFrom_;
    setFixedSize(std::clamp(sizeFrom_.width() + by.x(), kMinPixels, kMaxPixels),
                 std::clamp(sizeFrom_.height() + by.y(), kMinPixels, kMaxPixels));
}

void frmBall::mouseReleaseEvent(QMouseEvent* event) {
    if (!resizing_ || event->button() != Qt::LeftButton) return PanelOf::mouseReleaseEvent(event);
    resizing_ = false;
    // Pixels go back to twips, and the clamp during the drag keeps both values within 16 bits.
    const int width = this->width() * kTwipsPerPixel;
    const int height = this->height() * kTwipsPerPixel;
    // resizing_ is already false, so the refresh applies the size the instance now holds.
    withModule([&](BallInstance& ball) { ball.resize(width, height); });
    refresh();
}

}  // namespace veltmark
