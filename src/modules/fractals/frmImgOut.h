#pragma once
#include <QCheckBox>
#include <QComboBox>

#include "gui/InputColumnPanel.h"
#include "modules/fractals/ImgOut.h"

namespace veltmark {

// Image Out's panel: its four inputs, the Image list ("1" .. one per Image slot), the attribute list and
// the "D" box below them, and the output top right.
class frmImgOut final : public InputColumnPanel<ImgOutInstance> {
public:
    frmImgOut(Desktop& desktop, TypeId type, int index);

    QComboBox* imageList() const { return cbXmID_; }
    QComboBox* attributeList() const { return cbFunc_; }
    QCheckBox* dotBox() const { return cbPix_; }

protected:
    void read(ImgOutInstance& inst) override;
    void showInstance() override;

private:
    QComboBox* cbXmID_;
    QComboBox* cbFunc_;
    QCheckBox* cbPix_;
    int image_ = 0;
    int images_ = 1;  // entries the Image list should hold
    int attribute_ = 0;
    bool dot_ = false;
};

}  // namespace veltmark
