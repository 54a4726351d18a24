/*
 * Builds the UFO panel: a slot chooser, an output box and three indicators (a round lamp, a
 * checkable push button and a text pad). showInstance shows or hides each indicator according to
 * the instance's mode, using UFOInstance::showsLamp, showsButton and showsPad. MousePad forwards
 * its press, move and release events to the instance's pad handlers as twips, with button and
 * modifier bit masks. Toggling the button writes ButtonDown into the instance, and showInstance
 * sets the button's checked state silently from the copy made in read.
 */
#include "userfunc/modules/frmUCalc7.h"

#include <QMouseEvent>

#include "userfunc/modules/frmLampPanel.h"

namespace veltmark::userfunc {

namespace {

// The text pad: its mouse events go to the instance as twips relative to the pad.
class MousePad final : public QLabel {
public:
    using Handler = std::function<void(int kind, int button, int shift, double x, double y)>;
    MousePad(QWidget* parent, Handler handler) : QLabel(parent), handler_(std::move(handler)) {}
    enum Kind { Press, Move, Release };

protected:
    void mousePressEvent(QMouseEvent* e) override { send(Press, e, buttonCode(e->button())); }
    // Press and release report the single button that changed. A move reports every button held.
    void mouseMoveEvent(QMouseEvent* e) override { send(Move, e, buttonCode(e->buttons())); }
    void mouseReleaseEvent(QMouseEvent* e) override { send(Release, e, buttonCode(e->button())); }

private:
    static int buttonCode(Qt::MouseButtons b) {
        // Left is 1, right is 2 and middle is 4, so left and right held together give 3.
        return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    }
    static int shiftCode(Qt::KeyboardModifiers m) {
        // Shift is 1, Control is 2 and Alt is 4. Combinations add up the same way as the button
        // codes.
        return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    }
    void send(Kind kind, QMouseEvent* e, int button) {
        // The position is relative to the pad, because the event belongs to the pad, and it is
        // scaled from pixels to twips.
        const QPointF at = e->position() * kTwipsPerPixel;
        handler_(kind, button, shiftCode(e->modifiers()), at.x(), at.y());
        // The event is accepted so that it does not also reach the panel.
        e->accept();
    }
    Handler handler_;
};

}  // namespace

frmUCalc7::frmUCalc7(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
    using PanelStyle::twips;
    bxOut1_ = makeOutputBox(this, twips(825, 15, 330, 225));
    cbFn_ = makeSlotChooser(this, twips(15, 225, 570, 285), [this](int slot) {
        withModule([&](UFOInstance& inst) { inst.chooseSlot(slot); });
        refresh();
    });
    pad_ = new MousePad(this, [this](int kind, int button, int shift, double x, double y) {
        withModule([&](UFOInstance& inst) {
            // Any kind other than Press or Move is treated as a release.
            if (kind == MousePad::Press)
                inst.padPress(button, shift, x, y);
            else if (kind == MousePad::Move)
                inst.padMove(button, shift, x, y);
            else
                inst.padRelease(button, shift, x, y);
        });
    });
    pad_->setGeometry(twips(600, 270, 555, 225));
    pad_->setAlignment(Qt::AlignCenter);
    pad_->setAutoFillBackground(true);
    pad_->setPalette(PanelStyle::palette(Qt::black, QColor(128, 255, 255)));
    // Hidden until showInstance finds a mode that shows the pad.
    pad_->hide();
    chkA_ = new QPushButton(this);
    chkA_->setCheckable(true);
    chkA_->setGeometry(twips(645, 330, 150, 150));
    chkA_->setFocusPolicy(Qt::NoFocus);
    chkA_->setToolTip(QString::fromLatin1(UFOInstance::kButtonTip));
    // Hidden until showInstance finds a mode that shows the button.
    chkA_->hide();
    QObject::connect(chkA_, &QPushButton::toggled, this, [this](bool down) {
        withModule([&](UFOInstance& inst) { inst.ButtonDown = down; });
    });
    lamp_ = new LampGrid(this);
    lamp_->setGeometry(twips(915, 330, 150, 150));
    // A single round lamp at index 0, the index that showInstance lights.
    lamp_->setLamps({{QRect(0, 0, 10, 10), true}});
    setPanelSize(1170, 525);
}

void frmUCalc7::read(UFOInstance& inst) {
    slot_ = inst.StoredSlot;
    out_ = inst.LastOut;
    mode_ = inst.mode();
    lampOn_ = inst.LampOn;
    buttonDown_ = inst.ButtonDown;
    padText_ = inst.PadText;
    // An empty instance tip falls back to the declared button tip.
    buttonTip_ = inst.ButtonTip.empty() ? UFOInstance::kButtonTip : inst.ButtonTip;
    slotTip_ = engine_.state<UserFunctions>().SlotDesc[inst.CurrentSlot];
}

void frmUCalc7::showInstance() {
    PanelOf::showInstance();
    showSlotAndOutput(*this, cbFn_, bxOut1_, slot_, out_, slotTip_);
    lamp_->setVisible(UFOInstance::showsLamp(mode_));
    chkA_->setVisible(UFOInstance::showsButton(mode_));
    pad_->setVisible(UFOInstance::showsPad(mode_));
    lamp_->setLit(0, lampOn_);
    if (chkA_->isChecked() != buttonDown_) {
        // The blocker keeps the toggled handler from writing the displayed value back to the
        // instance.
        const QSignalBlocker quiet(chkA_);
        chkA_->setChecked(buttonDown_);
    }
    const QString text = QString::fromStdString(padText_);
    // Pad text and the button tooltip are written only when they differ from what the widgets
    // show.
    if (pad_->text() != text) pad_->setText(text);
    const QString tip = QString::fromStdString(buttonTip_);
    if (chkA_->toolTip() != tip) chkA_->setToolTip(tip);
}

}  // namespace veltmark::userfunc
