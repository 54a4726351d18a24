#pragma once
#include <QLabel>
#include <array>

#include "gui/PanelOf.h"
#include "gui/widgets/LampGrid.h"
#include "gui/widgets/SourceButton.h"
#include "userfunc/modules/UFX.h"

namespace veltmark::userfunc {

// The UFX panel: the clock and four inputs down the left, the formula input at the foot, the output and
// a lamp column on the right whose lamps shrink as their count grows.
class frmUCalc5 final : public PanelOf<UFXInstance> {
public:
    frmUCalc5(Desktop& desktop, TypeId type, int index);

    // The lamps (pixels) of a column of n lamps.
    static std::vector<LampGrid::Lamp> lampsFor(int n);

    QLabel* outputBox() const { return bxOut1_; }
    LampGrid* lamps() const { return grid_; }

protected:
    void read(UFXInstance& inst) override;
    void showInstance() override;

private:
    QLabel* bxOut1_;
    LampGrid* grid_;
    std::array<SourceButton*, 6> inputs_{};
    int slot_ = -1, out_ = 0, count_ = 0, laidOut_ = -1;
    std::uint32_t lit_ = 0;
    std::array<std::string, 5> tips_;
    std::string slotTip_;
};

}  // namespace veltmark::userfunc
