#pragma once
#include <QWidget>
#include <optional>

#include "engine/Xtras.h"

namespace veltmark {

// One knob cell (23 pixels square) showing a value 0..127 as a pointer that turns clockwise from the
// bottom. A left press sets the value under the mouse; dragging with the left button held (and no Shift)
// follows the mouse around the centre the press fixed, also outside the cell. Three looks, the knob
// picture sets the knob panels step through.
class Knob : public QWidget {
    Q_OBJECT
public:
    explicit Knob(QWidget* parent, int style = Xtras::KnobSetDefault);

    // Shows a value; emits nothing.
    void setValue(int value);
    int value() const { return value_; }
    void setStyle(int style);

    // Values a left press sets, in place of the value under the mouse, while exactly Shift, exactly Alt or
    // exactly Ctrl is held.
    struct Presets {
        int shift;
        int alt;
        int ctrl;
    };
    void setPresets(Presets presets) { presets_ = presets; }

signals:
    // The user turned the knob to a new value.
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void turnTo(int value);

    Xtras::KnobCell cell_;
    int value_ = 0;
    int style_;
    std::optional<Presets> presets_;
};

}  // namespace veltmark
