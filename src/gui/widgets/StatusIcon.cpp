/*
 * Paints a 12-pixel rounded square in a picture's fill with its mark in white, both taken from a
 * ten-entry table by the image index; setImage keeps the index in range.
 */
#include "gui/widgets/StatusIcon.h"

#include <QPainter>

#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

struct Picture {
    const char* mark;
    QColor fill;
};
// Pictures 1..7 name the pass (the options' order); 9 is off; 0 the module icon.
const Picture kPictures[10] = {
    {"\u00d7", QColor(150, 150, 150)}, {"1", QColor(0, 170, 80)},  {"2", QColor(0, 140, 60)},
    {"3", QColor(0, 130, 150)},        {"4", QColor(0, 90, 170)},  {"A", QColor(150, 100, 0)},
    {"B", QColor(150, 70, 0)},         {"M", QColor(140, 0, 150)}, {"", QColor()},
    {"\u2013", QColor(90, 20, 20)},
};

}  // namespace

StatusIcon::StatusIcon(QWidget* parent) : QAbstractButton(parent) {
    resize(12, 12);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void StatusIcon::setImage(int image) {
    // Anything outside 0..9, and 8 with its empty entry, falls back to the module icon at 0, so
    // paintEvent never reads past the table.
    if (image < 0 || image > 9 || image == 8) image = 0;
    if (image == image_) return;
    image_ = image;
    update();
}

void StatusIcon::paintEvent(QPaintEvent*) {
    const Picture& pic = kPictures[image_];
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pic.fill.darker(isDown() ? 200 : 150));
    p.setBrush(isDown() ? pic.fill.darker(130) : pic.fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(Qt::white);
    QFont f = PanelStyle::smallFont(true);
    // The mark's pixel size follows the height: 9 pixels on the 12-pixel icon.
    f.setPixelSize(height() - 3);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, QString::fromUtf8(pic.mark));
}

}  // namespace veltmark
