#pragma once
#include <QCheckBox>
#include <QPushButton>

#include "gui/InputColumnPanel.h"
#include "modules/fractals/Imagex.h"
#include "modules/fractals/fRasterView.h"

namespace veltmark {

// Image's panel: its four inputs, the picture below them with the "Get", "Frac" and "Colr" buttons and
// the "Dot" box under it, and the output top right.
class frmImage final : public InputColumnPanel<ImagexInstance> {
public:
    frmImage(Desktop& desktop, TypeId type, int index);

    RasterView* picture() const { return picture_; }
    QPushButton* getButton() const { return cmdGet_; }
    QPushButton* fracButton() const { return cmdFrac_; }
    QPushButton* colourButton() const { return cmdCol_; }
    QCheckBox* dotBox() const { return cbPix_; }

    // "Frac": the drawing dialog opens on this instance's picture; its keep button hands its picture over.
    void drawFractal();

protected:
    void read(ImagexInstance& inst) override;
    void showInstance() override;

private:
    void colourPressed(Qt::MouseButton button);
    void pictureClicked(QMouseEvent* event);

    RasterView* picture_;
    QPushButton* cmdGet_;
    QPushButton* cmdFrac_;
    QPushButton* cmdCol_;
    QCheckBox* cbPix_;
    bool dot_ = false;
    std::uint32_t shownChanges_ = ~0u;  // the frame's change count as painted
    bool frameRead_ = false;
};

}  // namespace veltmark
