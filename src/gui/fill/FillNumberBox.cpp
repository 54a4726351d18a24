/*
 * Accepts whatever text is typed and lets ToValue turn it into the number, within 0..maximum. The
 * box takes the focus on a click only.
 */
#include "gui/fill/FillNumberBox.h"

#include "engine/Utilities.h"

namespace veltmark {

FillNumberBox::FillNumberBox(int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(0, maximum);
    setFocusPolicy(Qt::ClickFocus);
}

QValidator::State FillNumberBox::validate(QString&, int&) const { return QValidator::Acceptable; }

int FillNumberBox::valueFromText(const QString& text) const { return ToValue(text.toStdString()); }

}  // namespace veltmark
