/*
 * Shows the Ctrl Out 32 panel: a face widget that paints one column per slider, plus a status
 * icon, a setup button, stage and value boxes, and a doc label. read() copies values, colours, doc
 * text and the last shown slider from the instance into panel fields, and showInstance() displays
 * them and repaints the face. Mouse events on the face go to pressAt, dragTo and hoverAt, which
 * change the instance through withModule and then refresh. The setup button opens fCtrl32 on a
 * copy of the record's slider settings and applies the result only when OK is pressed.
 */
#include "modules/midi/frmCtrlOut32.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "gui/PanelStyle.h"
#include "gui/widgets/StatusIcon.h"
#include "modules/midi/fCtrl32.h"

namespace veltmark {
namespace {

namespace G = SliderGeometry;

// The designed panel shows all 32 sliders; a narrower one shows sliders 0..LastShown.
constexpr int kDesignWidth = 5340;
constexpr int kHeight = 2415;
// A lastShown of 0 gives the full design width. Otherwise each shown slider adds 165, plus 30; for
// example, lastShown 7 gives 8 * 165 + 30 = 1350.
constexpr int widthFor(int lastShown) { return lastShown == 0 ? kDesignWidth : (lastShown + 1) * 165 + 30; }

constexpr QRect kStatusPlace(2, 2, 12, 12);
constexpr QRect kSetupPlace(16, 2, 12, 12);
constexpr QRect kStagePlace(30, 1, 20, 14);
constexpr QRect kValuePlace(52, 1, 22, 14);
constexpr QPoint kNamePlace(78, 2);
// The doc label sits on the name label's spot. hoverAt raises it, after which it shows the hovered
// slider's doc instead of the name.
constexpr QRect kDocPlace(78, 2, 270, 12);
// The face holds the columns and their numbers below them.
constexpr QRect kFacePlace(0, G::kTop, G::kFirstLeft + kCtrlSliders * G::kPitch + 2, 145);

const SliderColours kColours[] = {
    {QColor(0, 128, 255), QColor(0, 0, 128)},
    {QColor(255, 0, 0), QColor(128, 0, 0)},
    {QColor(0, 255, 0), QColor(0, 128, 0)},
    {QColor(0, 255, 255), QColor(0, 128, 128)},
};

}  // namespace

// A code of 0 or below is black for both parts. Positive codes repeat every four, so code 5 looks
// like code 1.
SliderColours sliderColours(int code) {
    if (code <= 0) return {Qt::black, Qt::black};
    return kColours[(code - 1) % 4];
}

// The sliders' face: draws the columns from what the panel read, and hands the mouse to the panel. A press
// outside the sliders is left to the panel, which drags.
class CtrlSliderFace final : public QWidget {
public:
    // Mouse tracking sends moves without a pressed button to mouseMoveEvent, which makes hoverAt
    // work.
    explicit CtrlSliderFace(frmCtrlOut32& panel) : QWidget(&panel), panel_(panel) {
        setGeometry(kFacePlace);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Shifting by -kTop lets the drawing use panel y coordinates, the same ones SliderGeometry
        // uses.
        p.translate(0, -G::kTop);
        QFont numbers = PanelStyle::smallFont();
        numbers.setPixelSize(7);  // two digits fit a column
        p.setFont(numbers);
        for (int i = 0; i < kCtrlSliders; ++i) {
            const int left = G::kFirstLeft + G::kPitch * i;
            const SliderColours c = sliderColours(panel_.colors_[i]);
            // The background fills the column down to the label row. A bar is drawn only for a
            // coloured slider, rising from kBase by barHeight of its value.
            p.fillRect(QRect(left, G::kTop, G::kPitch, G::kLabelTop - G::kTop + 1), c.back);
            if (panel_.colors_[i] != 0) {
                const int h = G::barHeight(panel_.values_[i]);
                p.fillRect(QRect(left + 1, G::kBase - h, G::kPitch - 2, h), c.bar);
            }
            p.setPen(PanelStyle::kText);
            p.drawText(QRect(left, G::kLabelTop, G::kPitch, 12), Qt::AlignCenter, QString::number(i));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        // A press that misses every slider is ignored, so it passes on to the panel beneath.
        if (!panel_.pressAt(toPanel(event))) event->ignore();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // A drag runs only after a press has set dragging_. Pressing the left button alone moves
        // the pressed slider's value; any other button mix sweeps across columns and presses each
        // one in turn.
        if (event->buttons() != Qt::NoButton && panel_.dragging_)
            panel_.dragTo(toPanel(event), event->buttons() == Qt::LeftButton);
        else
            panel_.hoverAt(toPanel(event));
    }
    // Any release ends the drag, whichever button it was.
    void mouseReleaseEvent(QMouseEvent*) override { panel_.dragging_ = false; }

private:
    // Adds the face's position to turn face coordinates into the panel coordinates that
    // SliderGeometry expects.
    QPoint toPanel(const QMouseEvent* event) const { return event->position().toPoint() + pos(); }

    frmCtrlOut32& panel_;
};

// The panel starts at the design width; showInstance narrows it once lastShown_ is read.
frmCtrlOut32::frmCtrlOut32(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
    setPanelSize(kDesignWidth, kHeight);
    setStatusForm(StatusForm::DeleteQuestion);
    statusIcon()->setGeometry(kStatusPlace);
    statusIcon()->setToolTip(QStringLiteral("Delete module."));

    face_ = new CtrlSliderFace(*this);

    bSetup_ = new QPushButton(this);
    bSetup_->setGeometry(kSetupPlace);
    bSetup_->setToolTip(QStringLiteral("Click for Setup Menu"));
    bSetup_->setFocusPolicy(Qt::NoFocus);
    QPalette setup = bSetup_->palette();
    setup.setColor(QPalette::Button, sliderColours(1).bar);
    bSetup_->setPalette(setup);
    QObject::connect(bSetup_, &QAbstractButton::clicked, this, [this] { openSettings(); });

    bxStage_ = new ValueBox(this, ValueBox::Mode::Display);
    bxStage_->setGeometry(kStagePlace);
    bxStage_->setToolTip(QStringLiteral("Current stage"));
    bxOut1_ = new ValueBox(this, ValueBox::Mode::Display);
    bxOut1_->setGeometry(kValuePlace);

    nameLabel()->move(kNamePlace);
    lbDoc_ = addLabel(QString(), kDocPlace, Qt::AlignLeft | Qt::AlignVCenter);
    lbDoc_->setAutoFillBackground(true);
    lbDoc_->setPalette(PanelStyle::palette(PanelStyle::kNameBack, PanelStyle::kText));
    // Mouse events pass through the label to the panel beneath it.
    lbDoc_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// doc_ is loaded only once a slider has been hovered; until then docSlider_ stays below 0 and the
// name is shown.
void frmCtrlOut32::read(CtrlOut32Instance& inst) {
    const CtrlOut32Record& r = inst.rec();
    values_ = inst.Values;
    colors_ = r.Sliders.Color;
    if (docSlider_ >= 0) doc_ = r.Sliders.Doc[docSlider_];
    lastShown_ = inst.LastShown;
    name_ = QString::fromStdString(r.Name);
}

void frmCtrlOut32::showInstance() {
    // Converts to pixels and adds the frame, so the panel is resized only when its width really
    // differs and not on every refresh.
    const int width = widthFor(lastShown_) / kTwipsPerPixel + 2 * frameWidth();
    if (this->width() != width) setPanelSize(widthFor(lastShown_), kHeight);
    bxStage_->setValue(shownSlider_);
    bxOut1_->setValue(values_[shownSlider_]);
    const QString doc = docSlider_ < 0 ? name_ : QString::fromStdString(doc_);
    if (lbDoc_->text() != doc) lbDoc_->setText(doc);
    face_->update();
}

// Returns false outside the sliders so that the face ignores the press.
bool frmCtrlOut32::pressAt(QPoint at) {
    const std::optional<G::Hit> hit = G::sliderAt(at.x(), at.y());
    if (!hit) return false;
    dragging_ = true;
    shownSlider_ = hit->slider;
    withModule([&](CtrlOut32Instance& inst) { inst.press(hit->slider, hit->value); });
    refresh();
    return true;
}

// The new value comes only from y. With the left button alone it changes the dragged slider;
// otherwise the slider under x is pressed with that value.
void frmCtrlOut32::dragTo(QPoint at, bool leftAlone) {
    const int value = G::valueAt(at.y());
    if (leftAlone) {
        withModule([&](CtrlOut32Instance& inst) { inst.dragCurrent(value); });
    } else {
        shownSlider_ = G::sliderOfColumn(at.x());
        withModule([&](CtrlOut32Instance& inst) { inst.press(shownSlider_, value); });
    }
    refresh();
}

// Sets the doc slider for the next read(), which loads its text; raising the label puts it above
// the name.
void frmCtrlOut32::hoverAt(QPoint at) {
    const std::optional<G::Hit> hit = G::sliderAt(at.x(), at.y());
    if (!hit) return;
    shownSlider_ = hit->slider;
    docSlider_ = hit->slider;
    lbDoc_->raise();
    refresh();
}

// If the module is gone, withModule returns false and nothing opens. exec() inside ask() runs an
// event loop during which the panel can be deleted, so the QPointer is checked before anything is
// applied.
void frmCtrlOut32::openSettings() {
    CtrlSliderSettings settings;
    if (!withModule([&](CtrlOut32Instance& inst) { settings = inst.rec().Sliders; })) return;
    QPointer<frmCtrlOut32> self(this);
    const std::optional<CtrlSliderSettings> chosen = fCtrl32::ask(settings, window());
    if (!self || !chosen) return;
    withModule([&](CtrlOut32Instance& inst) { inst.applySettings(*chosen); });
    refresh();
}

}  // namespace veltmark
