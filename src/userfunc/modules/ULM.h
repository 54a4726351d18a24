#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Inputs.h"
#include "engine/RecordHead.h"
#include "engine/Timers.h"
#include "userfunc/library/LedMatrix.h"
#include "userfunc/modules/UFLampFrame.h"

namespace veltmark::userfunc {

struct ULMRecord : ModuleRecordHead {
    std::uint8_t GridCols = 0;  // 0..32; with GridRows and RowBits the instance's, not a snapshot's
    std::uint8_t GridRows = 0;
    std::array<std::int32_t, kMatrixRows> RowBits{};  // each grid row as last drawn, bit c for column c
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> SnapSlot{};
    std::array<std::uint8_t, kSnapshots> SnapLock{};
    std::array<std::uint8_t, kSnapshots> Spare{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8(GridCols);
        io.u8(GridRows);
        io.i32s(RowBits);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(SnapSlot);
        io.u8s(SnapLock);
        io.u8s(Spare);
    }
};

// ULM: two inputs; evaluates its slot on every update and shows a grid of up to 32 x 32 lamps, its view
// of its own page of the LED matrix. The slot writes the page and makes the grid follow with an LED
// request of a new value; the mouse switches cells, writing record and page at once, and reports the
// touched cell as InC (its state), In3 (column) and In4 (row).
class ULMInstance final : public UFLampFrame<ULMInstance, ULMRecord, UFType::ULM> {
public:
    using UFLampFrame::UFLampFrame;
    static constexpr int kMaxCells = 32;
    static constexpr InputDecl kInputs[] = {{0, "", " Input 1", "In 1", 0}, {1, "", " Input 2", "In 2", 1}};

    std::array<InputLink, 2> In;
    bool Lock = false;  // presses report cells without changing them
    std::int16_t LastRowIndex = -1, LastColIndex = -1;
    std::int16_t MouseRow = 0, MouseCol = 0;
    std::uint8_t MouseState = 0;
    std::array<std::uint32_t, kMatrixRows> Shown{};  // the lamps lit, row by row
    std::array<std::string, 2> Tips;                   // the inputs' tips as the slot last asked

    void Form_Load() override {
        UFLampFrame::Form_Load();
        LastRowIndex = LastColIndex = -1;
        laidCols_ = laidRows_ = 0;
        hasFlag_ = false;
        const int page = pageId();
        layOut(rec().GridCols, rec().GridRows);  // a count beyond 32 from a file stays in the record
        for (int r = 0; r < kMatrixRows; ++r) {
            ledRow(uf_, page, r) = static_cast<std::uint32_t>(rec().RowBits[r]);
            rec().RowBits[r] = 0;
        }
        SetLeds(-123);
    }
    void SetSnapshotDefaults() override { InitLeds(16, 1); }

    bool hasGrid() const { return LastRowIndex >= 0 && LastColIndex >= 0; }
    int cols() const { return LastColIndex + 1; }
    int rows() const { return LastRowIndex + 1; }

    // Lays out a grid of cols x rows lamps, all dark; the counts are stored whatever they are.
    void InitLeds(int cols, int rows) {
        cols = std::clamp(cols, 0, kMaxCells);
        rows = std::clamp(rows, 0, kMaxCells);
        rec().GridCols = static_cast<std::uint8_t>(cols);
        rec().GridRows = static_cast<std::uint8_t>(rows);
        layOut(cols, rows);
    }
    void layOut(int cols, int rows) {
        cols = std::clamp(cols, 0, kMaxCells);
        rows = std::clamp(rows, 0, kMaxCells);
        if (cols == laidCols_ && rows == laidRows_) return;
        laidCols_ = cols;
        laidRows_ = rows;
        LastRowIndex = static_cast<std::int16_t>(rows - 1);
        LastColIndex = static_cast<std::int16_t>(cols - 1);
        Shown.fill(0);
    }

    // Redraws the rows of the page that differ from the record's, when the flag differs from the last.
    void SetLeds(std::int32_t flag) {
        if (flag == (hasFlag_ ? lastFlag_ : 0)) return;
        hasFlag_ = true;
        lastFlag_ = flag;
        if (!hasGrid()) return;
        const int page = pageId();
        const std::uint32_t drawn = columnMask();
        for (int r = 0; r <= LastRowIndex; ++r) {
            const std::uint32_t v = ledRow(uf_, page, r);
            const auto old = static_cast<std::uint32_t>(rec().RowBits[r]);
            if (v == old) continue;
            const std::uint32_t changed = (old ^ v) & drawn;
            rec().RowBits[r] = static_cast<std::int32_t>(v);
            Shown[r] = (Shown[r] & ~changed) | (v & changed);
        }
    }

    // A press at (x, y) panel pixels; false when it lies above the grid, where it drags the panel.
    bool press(bool leftButton, double x, double y) {
        if (!hasGrid()) return true;
        const int row = basic::toLong(y - 31) / 10;
        if (row < 0) return !leftButton;
        touch(std::min<int>(row, LastRowIndex), std::clamp<int>(basic::toLong(x - 13) / 12, 0, LastColIndex));
        const std::uint32_t bit = 1u << MouseCol;
        const bool lit = (static_cast<std::uint32_t>(rec().RowBits[MouseRow]) & bit) != 0;
        if (Lock)
            MouseState = lit ? 1 : 0;
        else
            setCell(!lit);
        return true;
    }
    // A move with buttons held: paints cells on (left or middle) or off (right) as it enters them.
    void drag(bool rightButton, double x, double y) {
        if (!hasGrid()) return;
        const int row = std::clamp<int>(basic::toLong(y - 31) / 10, 0, LastRowIndex);
        const int col = std::clamp<int>(basic::toLong(x - 13) / 12, 0, LastColIndex);
        if (row == MouseRow && col == MouseCol) return;
        touch(row, col);
        const bool lit = ((static_cast<std::uint32_t>(rec().RowBits[row]) >> col) & 1u) != 0;
        if (!rightButton) {
            if (Lock)
                MouseState = lit ? 1 : 0;
            else
                setCell(true);
        } else if (!Lock) {
            setCell(false);
        }
    }

    void PatchChange() override {
        UFLampFrame::PatchChange();
        const int s = snapshot();
        for (int k = 0; k < 2; ++k) recallInput(In[k], rec().In.pos(k, s));
        Lock = rec().SnapLock[s] != 0;
    }
    void PatchStore() override {
        UFLampFrame::PatchStore();
        const int s = snapshot();
        for (int k = 0; k < 2; ++k) storeInput(In[k], rec().In.name(k, s), rec().In.pos(k, s));
        rec().SnapLock[s] = Lock ? 1 : 0;
    }
    std::span<InputLink> inputLinks() override { return In; }

    void publish(UFContext& context) {
        context.CurClock = MouseState;
        context.CurInputs[0] = read(In[0]);
        context.CurInputs[1] = read(In[1]);
        context.CurInputs[2] = static_cast<std::uint8_t>(MouseCol);
        context.CurInputs[3] = static_cast<std::uint8_t>(MouseRow);
    }
    void applyCount(const ResultRequests& r) { InitLeds(r.LedRows, r.LedCols); }
    void applyLeds(const ResultRequests& r) { SetLeds(static_cast<std::int32_t>(r.Leds)); }
    void applyTips(const ResultRequests& r) {
        Tips[0] = r.Tips[1];
        Tips[1] = r.Tips[2];
    }

    // The page of the matrix the grid shows: the compact id of this panel, handed out on first need, so
    // that after the library is registered again the panel never shows or edits page 0.
    int pageId() {
        uf_.context.CurType = UFType::ULM;
        uf_.context.CurIndex = static_cast<std::uint8_t>(mID);
        return uf_.GetFormulaModuleUid();
    }

private:
    std::uint32_t columnMask() const { return LastColIndex >= 31 ? 0xFFFFFFFFu : (2u << LastColIndex) - 1u; }
    void touch(int row, int col) {
        MouseRow = static_cast<std::int16_t>(row);
        MouseCol = static_cast<std::int16_t>(col);
    }
    // Switches the touched cell in the lamps, the record and the page.
    void setCell(bool on) {
        const std::uint32_t bit = 1u << MouseCol;
        auto bits = static_cast<std::uint32_t>(rec().RowBits[MouseRow]);
        bits = on ? bits | bit : bits & ~bit;
        rec().RowBits[MouseRow] = static_cast<std::int32_t>(bits);
        Shown[MouseRow] = on ? Shown[MouseRow] | bit : Shown[MouseRow] & ~bit;
        ledRow(uf_, pageId(), MouseRow) = bits;
        MouseState = on ? 1 : 0;
    }

    int laidCols_ = 0, laidRows_ = 0;  // the counts InitLeds was last given
    bool hasFlag_ = false;             // SetLeds has been given a flag; before that it compares as 0
    std::int32_t lastFlag_ = 0;
};
using ULM = ModuleType<ULMInstance>;

}  // namespace veltmark::userfunc
