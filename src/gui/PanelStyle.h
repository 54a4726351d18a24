#pragma once
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>

#include "gui/Desktop.h"

// The look shared by every module panel and dialog: compact panels on a dark grey face, small fonts, and
// the colours of the name label, value boxes and lamps. Written once so that 189 panels look alike.
namespace veltmark::PanelStyle {

inline const QColor kFace(64, 64, 64);
inline const QColor kText(255, 255, 255);
inline const QColor kNameBack(0, 0, 0);
inline const QColor kValueText(128, 255, 255);
inline const QColor kButtonFace(212, 208, 200);
inline const QColor kLampOff(128, 0, 0);
inline const QColor kLampOn(255, 0, 0);
inline const QColor kEnabledBack(0, 192, 0);
inline const QColor kDisabledBack(255, 0, 0);

// The small panel font: about 7 points at 96 dots per inch, set in pixels so panels keep their size.
inline QFont smallFont(bool bold = false) {
    QFont f;
    f.setPixelSize(9);
    f.setBold(bold);
    return f;
}

// A rectangle given in twips, as the panel layouts are, in pixels.
constexpr QRect twips(int left, int top, int width, int height) {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

// A palette with the given face (window and button) and text colours.
inline QPalette palette(const QColor& face, const QColor& text) {
    QPalette p;
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, face);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, kButtonFace);
    p.setColor(QPalette::ButtonText, Qt::black);
    return p;
}

}  // namespace veltmark::PanelStyle
