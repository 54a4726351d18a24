/*
 * Sets a line edit up in one of two ways. As a display it is a read-only bold box that lets the
 * mouse through. As an editor it takes at most six characters, and each user edit goes through
 * onTextEdited. setValue replaces the text only when it differs.
 */
#include "gui/widgets/ValueBox.h"

#include "engine/Utilities.h"
#include "gui/PanelStyle.h"

namespace veltmark {

ValueBox::ValueBox(QWidget* parent, Mode mode) : QLineEdit(QStringLiteral("0"), parent), mode_(mode) {
    setAlignment(Qt::AlignCenter);
    setTextMargins(0, 0, 0, 0);
    if (mode == Mode::Display) {
        setFont(PanelStyle::smallFont(true));
        setPalette(PanelStyle::palette(PanelStyle::kNameBack, PanelStyle::kValueText));
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        setFont(PanelStyle::smallFont());
        setPalette(PanelStyle::palette(Qt::white, Qt::black));
        setMaxLength(6);
        connect(this, &QLineEdit::textEdited, this, &ValueBox::onTextEdited);
    }
}

void ValueBox::setValue(int value) {
    value_ = value;
    const QString text = QString::number(value);
    if (this->text() != text) setText(text);
}

void ValueBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    emit pressed();
}

void ValueBox::onTextEdited(const QString& text) {
    const std::optional<std::uint8_t> value = ValueOf(text.toStdString());
    // In Setting mode, text that ValueOf rejects stays as typed and emits nothing. In Edit mode
    // such text counts as 0, and the box is rewritten to the number taken.
    if (!value && mode_ == Mode::Setting) return;
    value_ = value.value_or(0);
    const QString shown = QString::number(value_);
    if (text != shown) setText(shown);
    emit valueEdited(value_);
}

}  // namespace veltmark
