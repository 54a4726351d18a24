#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "engine/TableStore.h"
#include "engine/Xtras.h"
#include "modules/TypeList.h"
#include "modules/knobs/KnobPress.h"
#include "modules/matrix/MatrixAutomaton.h"
#include "modules/matrix/MatrixCells.h"
#include "modules/matrix/MatrixRecord.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

constexpr MatrixLayout matrixLayout(int columns, int rows) {
    return columns == 12 ? MatrixLayout::Plain : rows == 8 ? MatrixLayout::Automaton : MatrixLayout::Life;
}

constexpr MatrixSize matrixSize(int columns, int rows) {
    for (int s = 0; s < static_cast<int>(std::size(kMatrixShapes)); ++s)
        if (kMatrixShapes[s].columns == columns && kMatrixShapes[s].rows == rows) return static_cast<MatrixSize>(s);
    return MatrixSize::M4x4;
}

// The name of page 0 as the page table writes it: "AutoUpdate", or on the automaton sizes the rule in eight
// base-2 digits, the digit of 128 first; blank-padded to 20 characters.
std::string pageZeroName(bool automaton, std::uint8_t rule);
// The rule a page name selects in CA/1D: its leading "0" and "1" digits read in base 2, low 8 bits.
std::uint8_t ruleFromPageName(const std::string& name);

// The state and the operations every matrix panel shares. Declared as a family state so that it exists
// once per engine whichever size is installed first.
struct MatrixFamily {
    explicit MatrixFamily(Engine& engine) : cells(engine.state<MatrixCells>()), fill(engine.state<UpdateSeq>()) {}
    MatrixCells& cells;
    UpdateSeq& fill;
};

// A matrix of A columns by B rows of knob cells. The column and row inputs choose the cell whose value goes
// on the bus; the page input loads one of the record's 128 pages into the cells (never page 0, the scratch
// page); the strobe input steps the size's automaton once per rise from 0. The live cells are the
// instance's slice of MatrixCells, where taps, the Test module and user functions read them. The panel draws
// this state and calls the operations below when the user acts.
template <int A, int B>
class MatrixInstance final : public Instance<MatrixRecord<A, B, matrixLayout(A, B)>> {
public:
    static constexpr int kColumns = A;
    static constexpr int kRows = B;
    static constexpr int kCells = A * B;
    static constexpr MatrixLayout kLayout = matrixLayout(A, B);
    static constexpr MatrixSize kSize = matrixSize(A, B);
    static constexpr bool kAutomaton = kLayout == MatrixLayout::Automaton;
    static constexpr bool kPlain = kLayout == MatrixLayout::Plain;
    using Record = MatrixRecord<A, B, kLayout>;
    using FamilyState = MatrixFamily;

    MatrixInstance(Engine& engine, const TypeInfo& info, std::vector<Record>& recs, std::int16_t index)
        : Instance<Record>(engine, info, recs, index), family_(engine.state<MatrixFamily>()),
          ownRandom_(0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(index + 1) + static_cast<std::uint64_t>(A * 31 + B)) {}

    enum Input { kColumn, kRow, kStrobe, kPage };
    static constexpr InputDecl kInputs[] = {
        {kColumn, "", " Stage Column", "Stage Column Select", 0},
        {kRow, "", " Stage Row", "Stage Row Select", 1},
        {kStrobe, "", " Strobe Life Cycle", "Strobe next Life generation", 2},
        {kPage, "", " Page", "Table Page", 3},
    };

    std::array<InputLink, 4> In;
    std::int16_t Column = 0;  // the current cell, whose value goes out
    std::int16_t Row = 0;
    std::int16_t ShownColumn = 0;  // the cell whose value and lamps the last send showed
    std::int16_t ShownRow = 0;
    std::uint8_t Shown = 0;        // the value the last send put out
    // The last value taken from the page input; -1 after loading and, except on 12x8, after a recall, so
    // that the next update takes the input as new.
    std::int16_t TablePage = -1;
    bool StrobeArmed = false;  // the strobe was read as 0: its next non-zero value runs a generation
    std::int16_t KnobSet = 0;  // the knob picture set drawn
    MatrixSettings Boxes;      // Lock, Kick, Rand, Hi and the automaton type as the panel shows them
    std::uint8_t Rule = 0;     // the rule lamps of the 8-row sizes
    // A knob press pauses a running instance: SavedOn keeps On (non-zero) and the stage until the release.
    std::int16_t SavedOn = 0;
    std::int16_t SavedColumn = 0;
    std::int16_t SavedRow = 0;
    bool Dragging = false;
    bool Marked = false;  // the pressed knob is outlined
    MatrixAutomaton<A, B> Automaton;

    std::span<InputLink> inputLinks() override { return In; }
    // The live cells, column by column, row fastest.
    std::span<std::uint8_t> cells() { return family_.cells.slice(kSize, this->mID); }
    std::span<const std::uint8_t> cells() const { return family_.cells.slice(kSize, this->mID); }
    std::uint8_t cell(int column, int row) const { return cells()[column * B + row]; }
    // The page knob edits, outside writes and fills go into: the last page taken from the input, or page 0
    // (the scratch page) while none was taken.
    int editPage() const { return TablePage < 0 ? 0 : TablePage & 127; }
    bool frozen() const { return family_.cells.frozen(kSize, this->mID); }

    void Form_Load() override;
    // Outside writes, page input, strobe, then the column and row inputs; sends only on a change.
    void UpdateModule() override;
    // Puts the current cell's value on the bus, also while off.
    void SendOut() override;
    void PatchChange() override;
    void PatchStore() override;

    // The knob grid's mouse, in the bits of knobs::pressedValue; `dial` is the value at the mouse angle.
    void pressKnob(int column, int row, int button, int shift, int dial);
    void dragKnob(int buttons, int shift, int dial);
    void releaseKnob();
    void nextKnobSet();
    void setBoxes(const MatrixSettings& boxes);
    // The type button of the 8-row sizes: Life, HiLife, CA/1D, Life.
    void nextType();
    void setRule(std::uint8_t rule) { Rule = rule; }

    // One generation of the automaton the boxes choose; the strobe runs it. Ends with a send.
    void runGeneration();
    // Scripts the automata's random draws; null gives the instance its own source back.
    void setRandom(CellRandom* random) { random_ = random ? random : &ownRandom_; }

    // The fill editor: the panel chooses the whole grid or the current row, then the editor opens; its
    // returns land in the page and row taken at the opening.
    void prepareFill(bool rowOnly);
    void openFill() override;
    void UpdateSeq() override;
    void endFill() { FillRowOnly = false; }
    bool FillRowOnly = false;
    std::int16_t FillRow = 0;
    int FillPage = 0;

    // The page table: the 128 pages row by row (cell (c, r) at r * A + c) with page 0 the live grid and its
    // name set afresh; taking them back stores every page and name.
    TableSet tablePages() const;
    void takeTablePages(const TableSet& pages);

private:
    void writeCell(int column, int row, std::uint8_t value);
    GenerationSettings generationSettings() const;

    MatrixFamily& family_;
    DefaultCellRandom ownRandom_;
    CellRandom* random_ = &ownRandom_;
};

template <int A, int B>
void MatrixInstance<A, B>::Form_Load() {
    Record& r = this->rec();
    const int set = r.Own & 15;
    KnobSet = static_cast<std::int16_t>(set < Xtras::KnobStyles ? set : 0);
    TablePage = -1;
    const int s = this->snapshot();
    std::span<std::uint8_t> live = cells();
    // The bus carries 0..127; a larger byte can only come from a damaged file.
    for (int i = 0; i < kCells; ++i) live[i] = r.stored(s, i) & 127;
}

template <int A, int B>
void MatrixInstance<A, B>::UpdateModule() {
    if (SavedOn != 0) return;
    MatrixCells& table = family_.cells;
    const std::uint8_t bit = shapeOf(kSize).bit;
    if (table.Changed[this->mID] & bit) {
        table.Changed[this->mID] = static_cast<std::uint8_t>(table.Changed[this->mID] & ~bit);
        const std::span<const std::uint8_t> live = cells();
        Record& r = this->rec();
        const int p = editPage();
        for (int i = 0; i < kCells; ++i) r.page(p, i) = live[i];
        SendOut();
    }

    const std::uint8_t page = this->read(In[kPage]);
    if (page != TablePage) {
        TablePage = page;
        const int p = page & 127;
        if (p != 0) {
            Record& r = this->rec();
            if (kAutomaton && Boxes.type == kCA1D) {
                if (const std::uint8_t rule = ruleFromPageName(r.PageName[p])) Rule = rule;
            } else {
                std::span<std::uint8_t> live = cells();
                for (int i = 0; i < kCells; ++i) live[i] = r.page(p, i) & 127;
                SendOut();
            }
        }
    }

    if (!kPlain && !Boxes.lock) {
        if (this->read(In[kStrobe]) == 0) {
            StrobeArmed = true;
        } else if (StrobeArmed) {
            StrobeArmed = false;
            runGeneration();
        }
    }

    const auto column = static_cast<std::int16_t>(kPlain ? this->read(In[kColumn]) % A : this->read(In[kColumn]) & (A - 1));
    const auto row = static_cast<std::int16_t>(kPlain ? this->read(In[kRow]) % B : this->read(In[kRow]) & (B - 1));
    if (column != Column || row != Row) {
        Column = column;
        Row = row;
        SendOut();
    }
}

template <int A, int B>
void MatrixInstance<A, B>::SendOut() {
    Shown = cell(Column, Row);
    ShownColumn = Column;
    ShownRow = Row;
    this->writeOutput(Shown);
}

template <int A, int B>
void MatrixInstance<A, B>::PatchChange() {
    Record& r = this->rec();
    const int s = this->snapshot();
    for (int k = 0; k < 4; ++k) this->recallInput(In[k], r.In.pos(k, s));
    Boxes = decodeSettings(kLayout, static_cast<std::uint16_t>(r.Settings[s]), Xtras::KnobStyles);
    KnobSet = static_cast<std::int16_t>(Boxes.knobSet);
    if constexpr (kAutomaton) Rule = r.CARule[s];
    std::span<std::uint8_t> live = cells();
    for (int i = 0; i < kCells; ++i) live[i] = r.stored(s, i) & 127;
    SendOut();
    // The page input is read as new on the next update, so a connected page replaces the recalled cells;
    // 12x8 keeps the recalled cells until its page input changes.
    if constexpr (!kPlain) TablePage = -1;
}

template <int A, int B>
void MatrixInstance<A, B>::PatchStore() {
    Record& r = this->rec();
    const int s = this->snapshot();
    for (int k = 0; k < 4; ++k) this->storeInput(In[k], r.In.name(k, s), r.In.pos(k, s));
    const std::span<const std::uint8_t> live = cells();
    for (int i = 0; i < kCells; ++i) r.stored(s, i) = live[i];
    MatrixSettings boxes = Boxes;
    boxes.knobSet = KnobSet;
    r.Settings[s] = static_cast<std::int16_t>(encodeSettings(kLayout, boxes));
    if constexpr (kAutomaton) r.CARule[s] = Rule;
}

template <int A, int B>
void MatrixInstance<A, B>::writeCell(int column, int row, std::uint8_t value) {
    cells()[column * B + row] = value;
    this->rec().page(editPage(), column * B + row) = value;
}

template <int A, int B>
void MatrixInstance<A, B>::pressKnob(int column, int row, int button, int shift, int dial) {
    // A second button while one is held keeps what the first press saved, for the release to restore.
    if (SavedOn == 0) {
        SavedOn = this->rec().On;
        SavedColumn = Column;
        SavedRow = Row;
    }
    Column = static_cast<std::int16_t>(std::clamp(column, 0, A - 1));
    Row = static_cast<std::int16_t>(std::clamp(row, 0, B - 1));
    if (!knobs::pressTurns(button)) return;
    Dragging = true;
    if (const auto v = knobs::pressedValue(button, shift, Boxes.lock, dial)) writeCell(Column, Row, *v);
    Marked = true;
    SendOut();
}

template <int A, int B>
void MatrixInstance<A, B>::dragKnob(int buttons, int shift, int dial) {
    if (!knobs::dragTurns(buttons, shift, Boxes.lock, Dragging)) return;
    writeCell(Column, Row, static_cast<std::uint8_t>(dial & 127));
    SendOut();
}

template <int A, int B>
void MatrixInstance<A, B>::releaseKnob() {
    Dragging = false;
    if (SavedOn == 0) return;  // a stopped instance keeps the pressed knob as its stage, outlined
    SavedOn = 0;
    Column = SavedColumn;
    Row = SavedRow;
    Marked = false;
    SendOut();
}

template <int A, int B>
void MatrixInstance<A, B>::nextKnobSet() {
    KnobSet = static_cast<std::int16_t>((KnobSet + 1) % Xtras::KnobStyles);
    this->rec().Own = KnobSet;
    this->engine_.utilities.SetModified(true);
}

template <int A, int B>
void MatrixInstance<A, B>::setBoxes(const MatrixSettings& boxes) {
    const std::uint8_t type = Boxes.type;
    Boxes = boxes;
    Boxes.type = type;
}

template <int A, int B>
void MatrixInstance<A, B>::nextType() {
    if constexpr (kAutomaton) Boxes.type = static_cast<std::uint8_t>((Boxes.type + 1) % 3);
}

template <int A, int B>
GenerationSettings MatrixInstance<A, B>::generationSettings() const {
    GenerationSettings g;
    g.kick = Boxes.kick;
    g.ran = Boxes.ran;
    g.hiBox = Boxes.hi;
    g.hiLife = kAutomaton ? Boxes.type == kHiLife : Boxes.hi;
    g.strobeAt126 = this->read(In[kStrobe]) == 126;
    return g;
}

template <int A, int B>
void MatrixInstance<A, B>::runGeneration() {
    if constexpr (!kPlain) {
        const GenerationSettings g = generationSettings();
        const bool frozen = kAutomaton && Boxes.type == kCA1D ? Automaton.caGeneration(cells(), Rule, g, *random_)
                                                               : Automaton.lifeGeneration(cells(), g, *random_);
        std::uint8_t& flags = this->engine_.xtras.MatrixFrozen[this->mID];
        const std::uint8_t bit = shapeOf(kSize).bit;
        flags = static_cast<std::uint8_t>(frozen ? flags | bit : flags & ~bit);
        SendOut();
    }
}

template <int A, int B>
void MatrixInstance<A, B>::prepareFill(bool rowOnly) {
    FillRowOnly = rowOnly;
    FillRow = Row;
    FillPage = editPage();
}

template <int A, int B>
void MatrixInstance<A, B>::openFill() {
    std::array<std::uint8_t, kCells> values{};
    const int count = FillRowOnly ? A : kCells;
    for (int k = 0; k < count; ++k) {
        const int c = k % A;
        const int r = FillRowOnly ? FillRow : k / A;
        values[k] = cell(c, r);
    }
    family_.fill.openFill(this->info().id, this->mID, std::span<const std::uint8_t>(values.data(), count));
}

template <int A, int B>
void MatrixInstance<A, B>::UpdateSeq() {
    const int count = FillRowOnly ? A : kCells;
    std::span<std::uint8_t> live = cells();
    Record& r = this->rec();
    for (int k = 0; k < count; ++k) {
        const int c = k % A;
        const int row = FillRowOnly ? FillRow : k / A;
        const std::uint8_t v = family_.fill.fillValue(k);
        const int i = c * B + row;
        if (live[i] == v) continue;
        live[i] = v;
        r.page(FillPage, i) = v;
    }
}

template <int A, int B>
TableSet MatrixInstance<A, B>::tablePages() const {
    const Record& r = this->rec();
    TableSet pages;
    for (int p = 0; p < kMatrixPages; ++p)
        for (int row = 0; row < B; ++row)
            for (int c = 0; c < A; ++c) pages.value(p, row * A + c) = r.Pages[p * kCells + c * B + row];
    pages.Names = r.PageName;
    for (int row = 0; row < B; ++row)
        for (int c = 0; c < A; ++c) pages.value(0, row * A + c) = cell(c, row);
    pages.Names[0] = pageZeroName(kAutomaton, Rule);
    return pages;
}

template <int A, int B>
void MatrixInstance<A, B>::takeTablePages(const TableSet& pages) {
    Record& r = this->rec();
    bool changed = false;
    for (int p = 0; p < kMatrixPages; ++p) {
        for (int row = 0; row < B; ++row) {
            for (int c = 0; c < A; ++c) {
                std::uint8_t& stored = r.page(p, c * B + row);
                const std::uint8_t v = pages.value(p, row * A + c);
                changed = changed || stored != v;
                stored = v;
            }
        }
        changed = changed || r.PageName[p] != pages.Names[p];
        r.PageName[p] = pages.Names[p];
    }
    // The pages live only in the record: a save must follow.
    if (changed) this->engine_.utilities.SetModified(true);
}

template <int A, int B>
using Matrix = ModuleType<MatrixInstance<A, B>>;

}  // namespace veltmark
