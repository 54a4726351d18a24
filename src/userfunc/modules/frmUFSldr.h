#pragma once
#include <QWidget>
#include <array>
#include <string>

#include "gui/PanelOf.h"
#include "userfunc/modules/UFSldr.h"

class QLabel;
class QPushButton;

namespace veltmark::userfunc {

// The panel of a UF Sliders instance: a bank of sliders the mouse drags, the reading and text of the slider
// under the mouse, and the buttons of the fill editor and the settings dialog.
class frmUFSldr final : public PanelOf<UFSldrInstance> {
public:
    // Slider i's column starts at pixel kColumn * i + 2; the bar area spans rows kTop..kBottom.
    static constexpr int kColumn = 11;
    static constexpr int kTop = 17;
    static constexpr int kBottom = 79;
    static constexpr int kBarHeight = 60;

    frmUFSldr(Desktop& desktop, TypeId type, int index);

    // The slider at a point of the panel, -1 outside the bank.
    static int sliderAt(QPoint p);

    QLabel* readingBox() const { return bxOut1_; }
    QLabel* stageBox() const { return bxStage_; }
    QLabel* docLine() const { return lbDoc_; }
    QPushButton* setupButton() const { return bSetup_; }
    QPushButton* fillButton() const { return btnFill_; }
    int barHeight(int i) const;

    // The settings dialog, modal; its changes count only after OK.
    void setup();

protected:
    void read(UFSldrInstance& inst) override;
    void showInstance() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void select(int i);

    QLabel* bxOut1_;
    QLabel* bxStage_;
    QLabel* lbDoc_;
    QPushButton* btnFill_;
    QPushButton* bSetup_;
    int selected_ = 0;
    bool dragging_ = false;
    int count_ = 16;
    int shownCount_ = -1;
    std::array<float, kUFSliders> values_{};
    std::array<std::uint8_t, kUFSliders> colours_{};
    float reading_ = 0;
    std::string doc_;
};

}  // namespace veltmark::userfunc
