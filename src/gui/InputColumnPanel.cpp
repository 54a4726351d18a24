#include "gui/InputColumnPanel.h"

namespace veltmark {
namespace {

const QColor kMarked(255, 255, 0);

}  // namespace

void showCaptionMark(QWidget& label, CaptionMark mark, const QString& plain) {
    const QString caption = mark.text ? QString::fromLatin1(mark.text) : plain;
    const QColor colour = mark.marked ? kMarked : PanelStyle::kText;
    // A label and a check box both carry their caption as "text".
    if (label.property("text").toString() != caption) label.setProperty("text", caption);
    if (label.palette().color(QPalette::WindowText) == colour) return;
    QPalette p = label.palette();
    p.setColor(QPalette::WindowText, colour);
    label.setPalette(p);
}

}  // namespace veltmark
