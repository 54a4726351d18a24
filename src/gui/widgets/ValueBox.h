#pragma once
#include <QLineEdit>

namespace veltmark {

// A box showing a value 0..127 in decimal. As a display (an output value) it is a bold label that lets
// presses through to the panel; as an editor (a stage value) the user types into it and every change is
// read as a value at once, the box showing what was taken ("200" becomes "127"). As a setting editor (the
// number a MIDI output sends) it does the same for numbers, but text that is no number stays as typed and
// changes nothing.
class ValueBox : public QLineEdit {
    Q_OBJECT
public:
    enum class Mode { Display, Edit, Setting };
    ValueBox(QWidget* parent, Mode mode);

    // Shows a value; emits nothing.
    void setValue(int value);
    int value() const { return value_; }

signals:
    // The user typed; value is the text read as a value, clamped to 0..127.
    void valueEdited(int value);
    // A mouse button went down in an edit box (a sequencer makes that stage current).
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void onTextEdited(const QString& text);

    const Mode mode_;
    int value_ = 0;
};

}  // namespace veltmark
