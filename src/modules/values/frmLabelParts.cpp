#include "modules/values/frmLabelParts.h"

#include <QApplication>
#include <QColorDialog>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <array>

namespace veltmark {
namespace {

constexpr std::uint32_t kSystemColour = 0x80000000U;

// The system colours by number, as the palette roles that stand for them.
constexpr std::array<QPalette::ColorRole, 25> kSystemRoles = {
    QPalette::Button,          // scroll bar
    QPalette::Dark,            // desktop
    QPalette::Highlight,       // active caption
    QPalette::Mid,             // inactive caption
    QPalette::Window,          // menu
    QPalette::Base,            // window
    QPalette::Shadow,          // window frame
    QPalette::WindowText,      // menu text
    QPalette::Text,            // window text
    QPalette::HighlightedText, // caption text
    QPalette::Window,          // active border
    QPalette::Window,          // inactive border
    QPalette::Dark,            // application workspace
    QPalette::Highlight,       // highlight
    QPalette::HighlightedText, // highlighted text
    QPalette::Button,          // button face
    QPalette::Mid,             // button shadow
    QPalette::PlaceholderText, // grey text
    QPalette::ButtonText,      // button text
    QPalette::Text,            // inactive caption text
    QPalette::Light,           // button highlight
    QPalette::Shadow,          // 3D dark shadow
    QPalette::Midlight,        // 3D light
    QPalette::ToolTipText,     // tooltip text
    QPalette::ToolTipBase,     // tooltip background
};

}  // namespace

QColor shownColour(std::int32_t stored) {
    const auto bits = static_cast<std::uint32_t>(stored);
    if (bits & kSystemColour) {
        const std::uint32_t index = bits & 0xFF;
        return QApplication::palette().color(index < kSystemRoles.size() ? kSystemRoles[index] : QPalette::Button);
    }
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF), static_cast<int>(bits >> 16 & 0xFF));
}

std::int32_t storedColour(const QColor& colour) {
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

ColourSquare::ColourSquare(QWidget* parent, std::int32_t color, QColor preset) : QPushButton(parent), preset_(preset) {
    setFocusPolicy(Qt::NoFocus);
    setColor(color);
    connect(this, &QPushButton::clicked, this, &ColourSquare::choose);
}

void ColourSquare::setColor(std::int32_t color) {
    color_ = color;
    setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(shownColour(color).name()));
}

void ColourSquare::choose() {
    QColorDialog dialog(preset_, window());
    if (dialog.exec() == QDialog::Accepted) setColor(storedColour(dialog.selectedColor()));
}

void placeLabelDialog(QWidget& dialog, QPoint place) {
    const QRect screen = dialog.screen()->availableGeometry();
    const QSize size = dialog.frameGeometry().size();
    place.setX(std::min(place.x(), screen.right() + 1 - size.width()));
    place.setY(std::min(place.y(), screen.bottom() + 1 - size.height()));
    dialog.move(place);
}

}  // namespace veltmark
