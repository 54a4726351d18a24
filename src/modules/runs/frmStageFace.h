#pragma once
// The controls that the faces of the stage sequencers (Runs, Pages) add to the panel base: small command
// buttons and number boxes.
#include <QColor>
#include <QRect>

class QToolButton;
class QWidget;

namespace veltmark {

class ValueBox;

namespace stage_face {

inline const QColor kStageText(0, 255, 0);

// A small command button ("F", "T"); it takes no focus, so the desktop keeps the keyboard.
QToolButton* addButton(QWidget* panel, const char* caption, const char* tip, QRect place);
// A box showing a stage or page number in `text` on black.
ValueBox* addNumberBox(QWidget* panel, const QColor& text, const char* tip, QRect place);

}  // namespace stage_face
}  // namespace veltmark
