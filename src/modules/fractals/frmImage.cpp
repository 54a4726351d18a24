/*
 * Builds Image's panel: a RasterView for the picture, with three buttons and the Dot box in a row
 * under it. Each control passes the user's act to the instance through withModule and then
 * refreshes the panel. Frac opens the shared drawing dialog on a copy of the instance's picture,
 * and when the dialog is kept, hands the dialog's Box to the instance. read copies the shown frame
 * into the view only when its change count moved, and showInstance repaints only then.
 */
#include "modules/fractals/frmImage.h"

#include <QMouseEvent>
#include <functional>
#include <optional>

#include "gui/Desktop.h"
#include "modules/fractals/fFrac.h"
#include "modules/fractals/frmFractalsFace.h"

namespace veltmark {
namespace {

constexpr int kSide = Raster128::kSide;
constexpr int kPictureLeft = 75;  // twips
constexpr int kPictureTop = 1395;  // below the four input rows
// The button row is at 1395 + 128 x 15 + 60 = 3375 twips, 60 twips under the picture.
constexpr int kButtonsTop = kPictureTop + kSide * 15 + 60;

// "Colr" acts when a button goes down, the right one too.
class PressButton final : public QPushButton {
public:
    PressButton(const QString& caption, QWidget* parent, std::function<void(Qt::MouseButton)> pressed)
        : QPushButton(caption, parent), pressed_(std::move(pressed)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The callback runs before the base handler, for whichever button went down.
        pressed_(event->button());
        QPushButton::mousePressEvent(event);
    }

private:
    std::function<void(Qt::MouseButton)> pressed_;
};

}  // namespace

frmImage::frmImage(Desktop& desktop, TypeId type, int index)
    : InputColumnPanel(desktop, type, index, kFractalsFace), picture_(new RasterView(this)),
      cmdGet_(new QPushButton(QStringLiteral("Get"), this)), cmdFrac_(new QPushButton(QStringLiteral("Frac"), this)),
      cmdCol_(new PressButton(QStringLiteral("Colr"), this, [this](Qt::MouseButton b) { colourPressed(b); })),
      cbPix_(new QCheckBox(QStringLiteral("Dot"), this)) {
    using PanelStyle::twips;
    // The panel is 2070 x 3705 twips: the picture with 75-twip side margins, and 330 twips under
    // the button row.
    setPanelSize(kPictureLeft * 2 + kSide * 15, kButtonsTop + 330);
    picture_->move(twips(kPictureLeft, kPictureTop, 0, 0).topLeft());
    picture_->setToolTip(QStringLiteral(
        "Left click edges to reflect, center to rotate; Right click edges to shift, center to fix colors & post"));
    struct Control {
        QAbstractButton* button;
        int left, width;
        const char* tip;
    };
    // Left edges step by 480 twips, 30 more than a 450-twip button.
    const Control controls[] = {
        {cmdGet_, kPictureLeft, 450, "Get image from Fractal module"},
        {cmdFrac_, kPictureLeft + 480, 450, "Generate new Fractal image"},
        {cmdCol_, kPictureLeft + 960, 450, "Left click to cycle colors; right click for random colors"},
        {cbPix_, kPictureLeft + 1440, 550, "Click in to show dot at X,Y"},
    };
    for (const Control& c : controls) {
        c.button->setGeometry(twips(c.left, kButtonsTop, c.width, 285));
        c.button->setFont(PanelStyle::smallFont());
        c.button->setFocusPolicy(Qt::NoFocus);
        c.button->setToolTip(QString::fromLatin1(c.tip));
    }
    cbPix_->setPalette(PanelStyle::palette(PanelStyle::kFace, PanelStyle::kText));

    connect(cmdGet_, &QAbstractButton::clicked, this, [this] {
        withModule([](ImagexInstance& inst) { inst.getPicture(); });
        refresh();
    });
    connect(cmdFrac_, &QAbstractButton::clicked, this, [this] { drawFractal(); });
    connect(cbPix_, &QCheckBox::clicked, this, [this](bool on) {
        withModule([&](ImagexInstance& inst) { inst.setDot(on); });
        refresh();
    });
    // Only presses are handed over; moves and releases on the picture do nothing here.
    picture_->pressed = [this](QMouseEvent* event) { pictureClicked(event); };
}

void frmImage::colourPressed(Qt::MouseButton button) {
    withModule([&](ImagexInstance& inst) {
        // The left button cycles the colours, and any other button picks random ones.
        if (button == Qt::LeftButton)
            inst.cycleColours();
        else
            inst.randomColours();
    });
    refresh();
}

void frmImage::pictureClicked(QMouseEvent* event) {
    const QPoint at = RasterView::pixelAt(event);
    withModule([&](ImagexInstance& inst) { inst.pictureClicked(at.x(), at.y(), event->button() == Qt::LeftButton); });
    refresh();
}

// The dialog draws without the engine lock; the lock is taken to read the picture and to hand it back,
// and the instance may be gone by then.
void frmImage::drawFractal() {
    fFrac& dialog = fFrac::of(desktop_);
    // The picture is copied inside withModule, so the dialog works on its own copy.
    std::optional<Raster128> current;
    withModule([&](ImagexInstance& inst) {
        if (inst.hasPicture()) current = inst.picture();
    });
    // With no picture, null is passed and the dialog keeps what it showed last. A cancel returns
    // without touching the instance.
    if (!dialog.run(current ? &*current : nullptr)) return;
    withModule([&](ImagexInstance& inst) { inst.takePicture(dialog.drawing().Box); });
    refresh();
}

// The frame is copied only when it changed since it was last painted.
void frmImage::read(ImagexInstance& inst) {
    InputColumnPanel::read(inst);
    dot_ = inst.dotOn();
    // This is the same change-count test as Fractal's panel. shownChanges_ starting at ~0u makes
    // the first read copy.
    frameRead_ = inst.Shown.Changes != shownChanges_;
    if (!frameRead_) return;
    shownChanges_ = inst.Shown.Changes;
    RasterView::copy(inst.Shown, picture_->image);
}

void frmImage::showInstance() {
    InputColumnPanel::showInstance();
    if (cbPix_->isChecked() != dot_) cbPix_->setChecked(dot_);
    if (frameRead_) picture_->update();
}

}  // namespace veltmark
