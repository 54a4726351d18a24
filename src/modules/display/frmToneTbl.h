#pragma once
#include "gui/PanelOf.h"
#include "modules/display/ToneTbl.h"

class QCheckBox;
class QLabel;

namespace veltmark {

class ValueBox;

// Tone Table's panel: the input, the "N-1" / "Num" box, the output and the selected table's name.
class frmToneTbl final : public PanelOf<ToneTblInstance> {
public:
    frmToneTbl(Desktop& desktop, TypeId type, int index);

    QCheckBox* countsBox() const { return counts_; }
    ValueBox* outBox() const { return out_; }
    QLabel* tableLabel() const { return table_; }

protected:
    void read(ToneTblInstance& tone) override;
    void showInstance() override;

private:
    QCheckBox* counts_;
    ValueBox* out_;
    QLabel* table_;
    bool readCounts_ = false;
    int readOut_ = 0;
    QString readName_;
};

}  // namespace veltmark
