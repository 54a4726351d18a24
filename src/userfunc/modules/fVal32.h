#pragma once
#include <QDialog>
#include <array>

#include "userfunc/modules/UFSldr.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace veltmark::userfunc {

// "UF Slider Control Settings": range, offset, colour, sensitivity and text of the ticked sliders, and the
// count of sliders shown. It edits a copy; the caller takes settings() back only after OK.
class fVal32 final : public QDialog {
public:
    fVal32(const UFSliderSettings& settings, QWidget* owner);

    const UFSliderSettings& settings() const { return area_; }

    QCheckBox* row(int i) const { return rows_[i].tick; }
    QLineEdit* rangeBox() const { return txRange_; }
    QLineEdit* offsetBox() const { return txOfst_; }
    QLineEdit* docBox() const { return txDoc_; }
    QPushButton* setRangeButton() const { return bSetRange_; }
    QPushButton* setOffsetButton() const { return bSetOfst_; }
    QPushButton* setDocButton() const { return bSetDoc_; }
    QPushButton* colourButton(int k) const { return bColor_[k]; }
    QPushButton* clearButton() const { return bClear_; }
    QSlider* sensitivitySlider() const { return Slider1_; }
    QSlider* countSlider() const { return Slider2_; }

    // A press on colour button k other than with the left button: the ticks of that colour's sliders flip.
    void invertColour(int k);

private:
    struct Row {
        QCheckBox* tick;
        QLabel* range;
        QLabel* offset;
        QLabel* sense;
    };

    void showRow(int i);
    void rowTicked(int i);
    void setRange();
    void setOffset();
    void setDoc();
    void setColour(int k);
    void setSense(int value);
    void setCount(int count);
    void clearOrTickAll();
    template <class F>
    void forTicked(F&& f);

    UFSliderSettings area_;
    std::array<Row, kUFSliders> rows_{};
    std::array<QLabel*, 12> headers_{};  // "Range", "Ofst", "Sens" above each block of 16 rows
    QLineEdit* txRange_;
    QLineEdit* txOfst_;
    QLineEdit* txDoc_;
    QPushButton* bSetRange_;
    QPushButton* bSetOfst_;
    QPushButton* bSetDoc_;
    std::array<QPushButton*, 5> bColor_{};
    QPushButton* bClear_;
    QSlider* Slider1_;
    QSlider* Slider2_;
    QLabel* lblSliders_;
};

// The bar colour of a colour number, and its background; black for a number outside 0..4.
QColor sliderBarColour(int colour);
QColor sliderBackColour(int colour);

}  // namespace veltmark::userfunc
