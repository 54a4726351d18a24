#pragma once
#include <QPoint>
#include <QScreen>
#include <QWidget>

#include "gui/Desktop.h"

namespace veltmark {

// Opens a small dialog a little right of a panel's top left corner (screen pixels), pushed back so that
// it ends exactly at the screen's right or bottom edge when it would reach past it.
inline void placeBesidePanel(QWidget& dialog, QPoint panel) {
    constexpr int kOffsetTwips = 300;
    dialog.adjustSize();
    const QRect screen = dialog.screen()->availableGeometry();
    const QSize size = dialog.frameGeometry().size();
    QPoint place = panel + QPoint(kOffsetTwips / kTwipsPerPixel, 0);
    if (place.x() + size.width() > screen.right() + 1) place.setX(screen.right() + 1 - size.width());
    if (place.y() + size.height() > screen.bottom() + 1) place.setY(screen.bottom() + 1 - size.height());
    dialog.move(place);
}

}  // namespace veltmark
