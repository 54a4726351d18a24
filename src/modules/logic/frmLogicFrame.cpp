/*
 * Helpers the logic panels share for their per-snapshot check boxes: one builds a box, the other
 * shows a value on it.
 */
#include "modules/logic/frmLogicFrame.h"

#include <QPalette>

namespace veltmark {

// The caption is white on the panel and the tick is black on the button-face colour. NoFocus keeps
// keystrokes away from the box.
QCheckBox* addSettingBox(QWidget* panel, const QString& caption, const QString& tip, QRect place) {
    auto* box = new QCheckBox(caption, panel);
    box->setGeometry(place);
    box->setToolTip(tip);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette colours = box->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::Base, PanelStyle::kButtonFace);
    colours.setColor(QPalette::Text, Qt::black);
    box->setPalette(colours);
    return box;
}

void showSetting(QCheckBox& box, bool ticked) {
    // setChecked runs only on a real change. It emits toggled but not clicked, so the panels'
    // click handlers stay silent.
    if (box.isChecked() != ticked) box.setChecked(ticked);
}

}  // namespace veltmark
