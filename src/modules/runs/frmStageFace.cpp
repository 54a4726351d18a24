/*
 * Creates the shared face controls of the stage sequencers as children of panel. Each helper sets
 * the text, tip and geometry, then returns the widget for the caller to wire up.
 */
#include "modules/runs/frmStageFace.h"

#include <QToolButton>

#include "gui/PanelStyle.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark::stage_face {

QToolButton* addButton(QWidget* panel, const char* caption, const char* tip, QRect place) {
    auto* button = new QToolButton(panel);
    button->setText(QString::fromLatin1(caption));
    button->setToolTip(QString::fromLatin1(tip));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(place);
    return button;
}

ValueBox* addNumberBox(QWidget* panel, const QColor& text, const char* tip, QRect place) {
    // Display mode: the box only shows numbers, with no typing.
    auto* box = new ValueBox(panel, ValueBox::Mode::Display);
    box->setFont(PanelStyle::smallFont());
    box->setPalette(PanelStyle::palette(PanelStyle::kNameBack, text));
    box->setToolTip(QString::fromLatin1(tip));
    box->setGeometry(place);
    return box;
}

}  // namespace veltmark::stage_face
