#pragma once
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <string>

#include "gui/PanelOf.h"
#include "gui/widgets/ValueBox.h"
#include "modules/midi/CtrlOut32.h"

namespace veltmark {

// The colours of a slider by its colour code: its bar, its column, and its box in the settings dialog.
// Code 0 (off) is a black column; codes above 4 come only from damaged files and take the colours of
// code 1 to 4 in turn.
struct SliderColours {
    QColor bar;
    QColor back;
};
SliderColours sliderColours(int code);

// The panel of Ctrl Change Sliders: 32 sliders drawn with the mouse, the settings button, the stage and
// value of the slider last touched, and the documentation text of the slider under the mouse. Its width
// follows the last slider shown; a press outside the sliders drags the panel.
class frmCtrlOut32 final : public PanelOf<CtrlOut32Instance> {
public:
    frmCtrlOut32(Desktop& desktop, TypeId type, int index);

    QPushButton* setupButton() const { return bSetup_; }
    ValueBox* stageBox() const { return bxStage_; }
    ValueBox* valueBox() const { return bxOut1_; }
    QLabel* docLabel() const { return lbDoc_; }
    // The sliders' face; its coordinates are the panel's shifted down by SliderGeometry::kTop.
    QWidget* sliderFace() const { return face_; }

protected:
    void read(CtrlOut32Instance& inst) override;
    void showInstance() override;

private:
    friend class CtrlSliderFace;

    // The mouse on the sliders, in panel pixels. False when a press lies outside the sliders.
    bool pressAt(QPoint at);
    void dragTo(QPoint at, bool leftAlone);
    void hoverAt(QPoint at);
    void openSettings();

    QPushButton* bSetup_;
    ValueBox* bxStage_;
    ValueBox* bxOut1_;
    QLabel* lbDoc_;
    QWidget* face_;

    // What read() copied for drawing.
    std::array<std::int16_t, kCtrlSliders> values_{};
    std::array<std::uint8_t, kCtrlSliders> colors_{};
    std::string doc_;  // the text of docSlider_
    int lastShown_ = 0;
    QString name_;

    int shownSlider_ = 0;  // the slider whose stage and value the boxes show
    int docSlider_ = -1;   // the slider whose text the documentation label shows; -1: the instance name
    bool dragging_ = false;
};

}  // namespace veltmark
