#pragma once
// What the two label dialogs of the value panels share: stored colours, the colour squares, the placing.
#include <QColor>
#include <QPoint>
#include <QPushButton>
#include <cstdint>

namespace veltmark {

// A stored colour as the value panels show it: red in the low byte, green and blue above; with bit 31 set,
// the low byte is the number of one of the system's colours (button face, highlight, ...), which the
// panels take from the application's palette.
QColor shownColour(std::int32_t stored);
std::int32_t storedColour(const QColor& colour);

// A square showing a colour; a click opens the colour chooser on a preset colour, whatever the square
// shows, and a colour chosen there becomes the square's. Cancel changes nothing.
class ColourSquare : public QPushButton {
public:
    ColourSquare(QWidget* parent, std::int32_t color, QColor preset);

    std::int32_t color() const { return color_; }
    void setColor(std::int32_t color);

private:
    void choose();

    std::int32_t color_ = 0;
    QColor preset_;
};

// Moves a label dialog to `place` (screen pixels), pushed back inside the screen's right and bottom edges.
void placeLabelDialog(QWidget& dialog, QPoint place);

}  // namespace veltmark
