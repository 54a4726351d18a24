#pragma once
#include <QImage>
#include <QWidget>

#include "gui/fill/FillMouse.h"

namespace veltmark {

// The fill editor's picture of six octaves of keys from C, 1260 twips an octave: twelve equal cells per
// octave in the upper 465 twips, seven white keys below. It shows a marker on one note and one on middle
// C, and reports the mouse in twips.
class FillKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit FillKeyboard(QWidget* parent = nullptr);

    // The note 0..72 under a point of the picture, counted from its lowest C.
    static int KeyboardNoteAt(float x, float y);
    // The note marker's place for a note counted from the lowest C, or hidden outside the 72 notes shown.
    void ShowNoteMarker(int note);
    // The middle-C marker at its left edge in twips.
    void placeMiddleCMarker(int leftTwips);
    bool noteMarkerShown() const { return noteMarkerShown_; }
    QPoint noteMarkerTwips() const { return noteMarker_; }

signals:
    void pressed(const FillMouse& mouse);
    void moved(const FillMouse& mouse);
    void released(const FillMouse& mouse);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage keys_;
    QPoint noteMarker_;  // twips
    QPoint middleC_;     // twips
    bool noteMarkerShown_ = false;
};

}  // namespace veltmark
