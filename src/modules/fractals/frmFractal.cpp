/*
 * Draws the Fractal panel. FractalFrameView paints a QImage and reports mouse buttons, and
 * frmFractal places it under the inputs with the figure list and Turbo box below. Mouse buttons
 * and the user's picks go to the instance through withModule, and the button handlers then refresh
 * the panel. read copies the figure, the Turbo flag and, when the change count moved, the frame
 * into the view's image. showInstance sets the widgets and repaints the frame only if it was
 * copied.
 */
#include "modules/fractals/frmFractal.h"

#include <QMouseEvent>
#include <QPainter>

#include "modules/fractals/frmFractalsFace.h"

namespace veltmark {
namespace {

constexpr int kSide = Raster128::kSide;
constexpr int kFrameTop = 1665;  // twips: below the five input rows
constexpr int kFrameLeft = 75;

}  // namespace

FractalFrameView::FractalFrameView(QWidget* parent)
    : QWidget(parent), image(kSide, kSide, QImage::Format_RGB32) {
    image.fill(Qt::black);
    setFixedSize(kSide, kSide);
    setToolTip(QStringLiteral("Left-click to reset; right-click to clear"));
}

void FractalFrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void FractalFrameView::mousePressEvent(QMouseEvent* event) {
    // Only the button is passed, not the position.
    if (pressed) pressed(event->button());
    event->accept();
}

void FractalFrameView::mouseReleaseEvent(QMouseEvent* event) {
    if (released) released(event->button());
    event->accept();
}

frmFractal::frmFractal(Desktop& desktop, TypeId type, int index)
    : InputColumnPanel(desktop, type, index, kFractalsFace), frame_(new FractalFrameView(this)),
      cbAlgorithm_(new QComboBox(this)), chkTurbo_(new QCheckBox(QStringLiteral("Trb"), this)) {
    using PanelStyle::twips;
    const QRect framePlace = twips(kFrameLeft, kFrameTop, 0, 0);
    frame_->move(framePlace.topLeft());
    // The frame's 128 rows count as 128 x 15 twips, so the list row is at 1665 + 1920 + 60 = 3645
    // twips.
    const int listTop = kFrameTop + kSide * 15 + 60;
    // Wide enough for the frame with a 75-twip margin on each side: max(1290, 150 + 1920) = 2070
    // twips.
    setPanelSize(std::max(kFractalsFace.width, kFrameLeft * 2 + kSide * 15), listTop + 330);
    cbAlgorithm_->setGeometry(twips(kFrameLeft, listTop, 1290, 285));
    cbAlgorithm_->setFont(PanelStyle::smallFont());
    cbAlgorithm_->setFocusPolicy(Qt::NoFocus);
    cbAlgorithm_->setToolTip(QStringLiteral("Select Fractal Algorithm"));
    for (const char* name : FractalInstance::kFigureNames) cbAlgorithm_->addItem(QString::fromLatin1(name));
    chkTurbo_->setGeometry(twips(kFrameLeft + 1350, listTop, 600, 285));
    chkTurbo_->setFont(PanelStyle::smallFont());
    chkTurbo_->setFocusPolicy(Qt::NoFocus);
    chkTurbo_->setToolTip(QStringLiteral("Click in for Turbo Mode"));
    chkTurbo_->setPalette(PanelStyle::palette(PanelStyle::kFace, PanelStyle::kText));

    connect(cbAlgorithm_, &QComboBox::activated, this, [this](int item) {
        withModule([&](FractalInstance& inst) { inst.chooseFigure(item); });
    });
    connect(chkTurbo_, &QCheckBox::clicked, this, [this](bool in) {
        withModule([&](FractalInstance& inst) { inst.setTurbo(in); });
    });
    frame_->pressed = [this](Qt::MouseButton button) { pressed(button); };
    frame_->released = [this](Qt::MouseButton button) { released(button); };
}

void frmFractal::pressed(Qt::MouseButton button) {
    withModule([&](FractalInstance& inst) {
        if (button == Qt::LeftButton)
            inst.leftPressed();
        else
            inst.otherPressed();
    });
    refresh();
}

// A left release calls leftReleased before the buttonReleased that every release calls.
void frmFractal::released(Qt::MouseButton button) {
    withModule([&](FractalInstance& inst) {
        if (button == Qt::LeftButton) inst.leftReleased();
        inst.buttonReleased();
    });
    refresh();
}

// The frame is copied only when it changed since it was last painted.
void frmFractal::read(FractalInstance& inst) {
    InputColumnPanel::read(inst);
    // A figure outside the list becomes -1, which selects nothing.
    figure_ = inst.Algorithm < FractalInstance::kFigures ? inst.Algorithm : -1;
    turbo_ = inst.turbo();
    // The counts are only compared for inequality. The starting ~0u differs from a fresh frame's
    // 0, so the first read copies.
    frameRead_ = inst.Frame.Changes != frameShown_;
    if (!frameRead_) return;
    frameShown_ = inst.Frame.Changes;
    for (int y = 0; y < kSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame_->image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            const std::int32_t c = inst.Frame.pixel(x, y);
            line[x] = qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255);
        }
    }
}

void frmFractal::showInstance() {
    InputColumnPanel::showInstance();
    if (cbAlgorithm_->currentIndex() != figure_) cbAlgorithm_->setCurrentIndex(figure_);
    if (chkTurbo_->isChecked() != turbo_) chkTurbo_->setChecked(turbo_);
    // update only schedules a repaint, and only when read brought a new frame.
    if (frameRead_) frame_->update();
}

}  // namespace veltmark
