#pragma once
#include <QComboBox>
#include <QLabel>

#include "gui/PanelOf.h"
#include "gui/widgets/LampGrid.h"
#include "userfunc/modules/ULR.h"

namespace veltmark::userfunc {

// The ULR panel: slot chooser and output under the name, and the lamp row: one to three round lamps
// centred in the panel, or four to 32 numbered rectangles that widen it.
class frmUCalc0 final : public PanelOf<ULRInstance> {
public:
    frmUCalc0(Desktop& desktop, TypeId type, int index);

    // The panel width in twips and the lamps (pixels) of a row of n lamps.
    static int widthFor(int n);
    static std::vector<LampGrid::Lamp> lampsFor(int n);

    QComboBox* slotChooser() const { return cbFn_; }
    QLabel* outputBox() const { return bxOut1_; }
    LampGrid* lamps() const { return grid_; }

protected:
    void read(ULRInstance& inst) override;
    void showInstance() override;

private:
    QComboBox* cbFn_;
    QLabel* bxOut1_;
    LampGrid* grid_;
    int slot_ = 0, out_ = 0, count_ = 0, laidOut_ = -1;
    std::uint32_t lit_ = 0;
    std::string slotTip_;
};

}  // namespace veltmark::userfunc
