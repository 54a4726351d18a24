#pragma once
#include <QSpinBox>

namespace veltmark {

// A number field with up-down arrows that takes any typed text as the program's value boxes do: text
// that is not a number counts as 0, a number out of range is limited to it.
class FillNumberBox : public QSpinBox {
    Q_OBJECT
public:
    FillNumberBox(int maximum, QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
};

}  // namespace veltmark
