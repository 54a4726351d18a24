#pragma once
#include <QImage>
#include <QWidget>

#include "gui/fill/FillMouse.h"
#include "modules/steps/FillValues.h"

namespace veltmark {

// The fill editor's picture of the values as vertical sliders, as wide as the window, measured in twips
// like every position the editor computes with. It keeps its drawing in an image, so a drag redraws one slider only.
class FillSliderPicture : public QWidget {
    Q_OBJECT
public:
    explicit FillSliderPicture(QWidget* parent = nullptr);

    float pictureWidth() const;  // twips
    float valueHeight() const;   // twips: the picture less the two rows under the base line
    float sliderWidth() const { return pictureWidth() / static_cast<float>(lastShown_ + 1); }

    // Sliders 0..lastShown fill the width; those past lastIndex (beyond the opener's stages) are grey;
    // a value of `scale` fills the value area.
    void setView(int lastShown, int lastIndex, int scale);
    void drawAll(const FillValues& values);
    void drawSlider(int stage, int value);

signals:
    void pressed(const FillMouse& mouse);
    void moved(const FillMouse& mouse);
    // The picture took the width of the window: its image is blank until drawn again.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage image_;
    int lastShown_ = 0;
    int lastIndex_ = 0;
    int scale_ = 127;
};

}  // namespace veltmark
