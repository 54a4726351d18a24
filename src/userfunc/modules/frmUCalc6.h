#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <array>

#include "gui/PanelOf.h"
#include "gui/widgets/LampGrid.h"
#include "gui/widgets/SourceButton.h"
#include "userfunc/modules/ULM.h"

namespace veltmark::userfunc {

// The ULM panel: a strip of controls (slot, two inputs, the Lock box, output) over a grid of up to
// 32 x 32 numbered lamps. Presses and drags on the grid switch cells; above it they drag the panel.
class frmUCalc6 final : public PanelOf<ULMInstance> {
public:
    frmUCalc6(Desktop& desktop, TypeId type, int index);

    // The panel size in twips for a grid of cols x rows (no grid when either is 0).
    static QSize sizeFor(int cols, int rows);

    QComboBox* slotChooser() const { return cbFn_; }
    QLabel* outputBox() const { return bxOut1_; }
    QCheckBox* lockBox() const { return chkA_; }
    LampGrid* lamps() const { return grid_; }

protected:
    void read(ULMInstance& inst) override;
    void showInstance() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layOut(int cols, int rows);

    QComboBox* cbFn_;
    QLabel* bxOut1_;
    QCheckBox* chkA_;
    LampGrid* grid_;
    std::array<SourceButton*, 2> inputs_{};
    int slot_ = 0, out_ = 0, cols_ = 0, rows_ = 0;
    int laidCols_ = -1, laidRows_ = -1;
    bool lock_ = false;
    bool onGrid_ = false;  // the mouse went down on the grid: moves paint, not drag
    std::array<std::uint32_t, kMatrixRows> shown_{};
    std::array<std::string, 2> tips_;
    std::string slotTip_;
};

}  // namespace veltmark::userfunc
