#pragma once
#include <array>
#include <cstdint>

#include "gui/PanelOf.h"
#include "modules/clocks/Rhythm.h"

class QAbstractButton;
class QCheckBox;
class QLabel;

namespace veltmark {

class LedRow;
class ValueBox;

// The Rhythm's panel: seven rows of 32 lamps drawn with the mouse (a click sets or clears a step, a double
// click ends the row there), the column of lamps that enables the rows, the output's lamps and value, the
// Duration and Gates inputs, the box that hides the positions, and Copy, Paste and Undo.
class frmRhythm final : public PanelOf<RhythmInstance> {
public:
    frmRhythm(Desktop& desktop, TypeId type, int index);

    LedRow* row(int r) const { return rows_[r]; }
    LedRow* enableLamps() const { return enable_; }
    LedRow* outLamps() const { return outLamps_; }
    ValueBox* outBox() const { return outBox_; }
    QLabel* columnLabel() const { return column_; }
    QCheckBox* hideBox() const { return hide_; }
    QAbstractButton* copyButton() const { return rowsButtons_[0]; }
    QAbstractButton* pasteButton() const { return rowsButtons_[1]; }
    QAbstractButton* undoButton() const { return rowsButtons_[2]; }

protected:
    void read(RhythmInstance& rhythm) override;
    void showInstance() override;

private:
    // Acts on the instance, then shows the result at once rather than at the next display tick.
    template <class F>
    void edit(F&& f) {
        withModule(f);
        refresh();
    }
    void showColumn(int column);

    std::array<LedRow*, kRhythmRows> rows_{};
    LedRow* enable_;
    LedRow* outLamps_;
    ValueBox* outBox_;
    QLabel* column_;
    QCheckBox* hide_;
    std::array<QAbstractButton*, 3> rowsButtons_{};  // Copy, Paste, Undo

    // What read() copied for showInstance().
    RhythmRows shownRows_;
    std::array<std::int16_t, kRhythmRows> steps_{};
    std::uint8_t enabled_ = 0;
    std::uint8_t out_ = 0;
    bool hidden_ = false;
    DurationMode mode_ = DurationMode::Code;
};

}  // namespace veltmark
