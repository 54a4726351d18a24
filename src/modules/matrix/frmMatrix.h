/*
 * Builds and drives the panel of a matrix of any size. The constructor lays out the inputs, a
 * column of controls, the knob grid with its lamps and numbers and, for the automaton sizes, the
 * rule lamps. User actions go through edit(), which runs the change on the instance through
 * withModule and then refreshes. read() copies the instance's cells, position, output and settings
 * into members, and showInstance() draws the widgets from those copies. Controls that a size lacks
 * stay null.
 */
#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <array>
#include <cstdint>

#include "gui/Desktop.h"
#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "gui/frmTablaName.h"
#include "gui/widgets/KnobGrid.h"
#include "gui/widgets/LampRow.h"
#include "gui/widgets/LedRow.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/ValueBox.h"
#include "modules/matrix/Matrix.h"

namespace veltmark {

// The places on the matrices' face (pixels). The controls stand in a column at the left; the knob grid
// to their right grows with the size, with the column lamps and numbers above it and the row lamps and
// numbers beside it; the 8-row sizes add the rule lamps at the grid's right.
namespace MatrixFace {

constexpr QRect kStatusPlace(2, 1, 12, 12);
constexpr QPoint kNamePlace(17, 2);
constexpr int kInputTop = 14;
constexpr int kInputPitch = 17;
constexpr QSize kInputSize(74, 16);
constexpr int kControlsTop = 84;
constexpr int kControlPitch = 15;
constexpr QSize kControlSize(24, 13);
constexpr QPoint kGridPlace(100, 28);
constexpr QSize kColumnLamp(7, 6);
constexpr QSize kRowLamp(6, 7);
constexpr int kRuleWidth = 44;
constexpr int kRulePitch = 23;

}  // namespace MatrixFace

// The panel of a matrix: the knob grid with its column and row lamps, the output value, the four inputs,
// the page table and fill buttons, the knob picture button and the boxes of its size. A view only: the
// cells and settings live in the instance, every edit goes to it, and the panel redraws from it.
template <class Inst>
class frmMatrix final : public PanelOf<Inst> {
public:
    static constexpr int A = Inst::kColumns;
    static constexpr int B = Inst::kRows;

    frmMatrix(Desktop& desktop, TypeId type, int index);
    // A press still open when the panel goes ends as a release, so its instance runs on.
    ~frmMatrix() override;

    KnobGrid* grid() const { return knobs_; }
    LampRow* columnLamps() const { return columnLamps_; }
    LedRow* rowLamps() const { return rowLamps_; }
    ValueBox* outputBox() const { return out_; }
    QAbstractButton* tableButton() const { return table_; }
    QAbstractButton* fillButton() const { return fill_; }
    QAbstractButton* rowFillButton() const { return fillRow_; }
    QAbstractButton* knobSetButton() const { return knobSet_; }
    QAbstractButton* typeButton() const { return caType_; }
    QCheckBox* lockBox() const { return lock_; }
    QCheckBox* kickBox() const { return kick_; }
    QCheckBox* randomBox() const { return ran_; }
    QCheckBox* hiBox() const { return hi_; }
    LedRow* ruleLamps() const { return rule_; }
    const std::array<QLabel*, 8>& ruleLabels() const { return ruleLabels_; }

protected:
    void read(Inst& instance) override;
    void showInstance() override;

private:
    template <class F>
    void edit(F&& f);
    void openFill(bool rowOnly);
    void openTables();
    void boxClicked();
    QToolButton* button(const char* caption, const char* tip, QRect place);
    QCheckBox* box(const char* caption, const char* tip, QRect place);
    // The rule lamps stand "111" at the top down to "000": lamp i shows rule bit 7 - i.
    static std::uint32_t lampsOf(std::uint8_t rule);

    KnobGrid* knobs_;
    LampRow* columnLamps_;
    LedRow* rowLamps_;
    ValueBox* out_;
    QToolButton* table_;
    QToolButton* fill_;
    QToolButton* fillRow_;
    QToolButton* knobSet_;
    QToolButton* caType_ = nullptr;
    QCheckBox* lock_;
    QCheckBox* kick_ = nullptr;
    QCheckBox* ran_ = nullptr;
    QCheckBox* hi_ = nullptr;
    LedRow* rule_ = nullptr;
    std::array<QLabel*, 8> ruleLabels_{};

    // What read() copied for showInstance().
    std::array<std::uint8_t, Inst::kCells> values_{};
    int column_ = 0;
    int row_ = 0;
    int output_ = 0;
    int set_ = 0;
    bool marked_ = false;
    MatrixSettings boxes_;
    std::uint8_t ruleShown_ = 0;
};

template <class Inst>
frmMatrix<Inst>::frmMatrix(Desktop& desktop, TypeId type, int index) : PanelOf<Inst>(desktop, type, index) {
    using namespace MatrixFace;
    // The grid's right edge: KnobPixels per column from x 100.
    const int gridRight = kGridPlace.x() + A * Xtras::KnobPixels;
    // Automaton sizes add 44 pixels at the right for the rule lamps and their labels; other sizes
    // add a 4-pixel margin.
    const int width = gridRight + (Inst::kAutomaton ? kRuleWidth : 4);
    // The control column needs 84 + 4 * 15 = 144 pixels, so a grid shorter than that still gets a
    // panel of that height, plus 4.
    const int height = std::max(kGridPlace.y() + B * Xtras::KnobPixels, kControlsTop + 4 * kControlPitch) + 4;
    // The panel's size is given in twips, so the pixel sizes are converted.
    this->setPanelSize(width * kTwipsPerPixel, height * kTwipsPerPixel);
    this->statusIcon()->setGeometry(kStatusPlace);
    this->nameLabel()->move(kNamePlace);
    // Inputs stand one under another from y 14, 17 pixels apart: the first three at 14, 31 and 48.
    int y = kInputTop;
    for (const InputDecl& in : Inst::kInputs) {
        this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), QRect(QPoint(1, y), kInputSize));
        y += kInputPitch;
    }

    // Controls are 24 x 13 with a 2-pixel gap, and lines are 15 apart from y 84: place(2, 1) is at
    // (53, 99).
    auto place = [](int column, int line) {
        return QRect(QPoint(1 + column * (kControlSize.width() + 2), kControlsTop + line * kControlPitch), kControlSize);
    };
    out_ = new ValueBox(this, ValueBox::Mode::Display);
    out_->setGeometry(place(0, 0));
    table_ = button("Tbl", "Open Page Table", place(1, 0));
    QObject::connect(table_, &QAbstractButton::clicked, this, [this] { openTables(); });
    fill_ = button("Fill", "Sequencer Fill", place(2, 0));
    QObject::connect(fill_, &QAbstractButton::clicked, this, [this] { openFill(false); });
    fillRow_ = button("Row", "Fill for current row only", place(0, 1));
    QObject::connect(fillRow_, &QAbstractButton::clicked, this, [this] { openFill(true); });
    knobSet_ = button("1", "Knob Graphics", place(1, 1));
    // The caption shows the knob set counted from 1, and showInstance sets it from the instance
    // after each press.
    QObject::connect(knobSet_, &QAbstractButton::clicked, this, [this] { edit([](Inst& m) { m.nextKnobSet(); }); });
    // Every size has the lock box; the boxes below depend on the layout.
    lock_ = box("L", "Lock Knobs", place(2, 1));
    // The automaton boxes stand two to a line, wide enough for their captions.
    const QRect half(QPoint(1, kControlsTop + 2 * kControlPitch), QSize(37, kControlSize.height()));
    // 39 is the half box's width of 37 plus a 2-pixel gap; a box moved down starts one control
    // line lower, at y 129.
    const QPoint right(39, 0);
    const QPoint down(0, kControlPitch);
    // The 4-row Life sizes get K, R and Hi. The automaton sizes get Kick and Rand and, on the
    // fourth control line, a type button widened by 26 pixels to fit "HiLife" and "CA/1D".
    if constexpr (Inst::kLayout == MatrixLayout::Life) {
        kick_ = box("K", "Kick Life Cycle if it stabalizes", half);
        ran_ = box("R", "Life cell values randomized", half.translated(right));
        hi_ = box("Hi", "Put Life in Hi mode (more cells occupied)", half.translated(down));
    } else if constexpr (Inst::kAutomaton) {
        kick_ = box("Kick", "Kick Life Cycle if it stabalizes", half);
        ran_ = box("Rand", "Life cell values randomized", half.translated(right));
        caType_ = button("Life", "Select CA type", place(0, 3).adjusted(0, 0, 26, 0));
        QObject::connect(caType_, &QAbstractButton::clicked, this, [this] { edit([](Inst& m) { m.nextType(); }); });
    }

    knobs_ = new KnobGrid(this, A, B);
    knobs_->move(kGridPlace);
    // A press passes the cell under the mouse; drags carry only buttons, shift and value.
    QObject::connect(knobs_, &KnobGrid::knobPressed, this, [this](const KnobMouse& m) {
        edit([&](Inst& inst) { inst.pressKnob(m.column, m.row, m.buttons, m.shift, m.value); });
    });
    QObject::connect(knobs_, &KnobGrid::knobDragged, this, [this](const KnobMouse& m) {
        edit([&](Inst& inst) { inst.dragKnob(m.buttons, m.shift, m.value); });
    });
    QObject::connect(knobs_, &KnobGrid::knobReleased, this, [this] { edit([](Inst& inst) { inst.releaseKnob(); }); });

    const int cell = Xtras::KnobPixels;
    columnLamps_ = new LampRow(this, A, cell, kColumnLamp);
    // Column lamps are centred over their columns, 8 pixels above the grid; row lamps stand 9
    // pixels to its left.
    columnLamps_->move(kGridPlace + QPoint((cell - kColumnLamp.width()) / 2, -8));
    // Column 0 and row 0 are lit until the first showInstance.
    columnLamps_->setLit(0);
    rowLamps_ = new LedRow(this, B, Qt::Vertical, kRowLamp, cell);
    rowLamps_->move(kGridPlace + QPoint(-9, (cell - kRowLamp.height()) / 2));
    rowLamps_->setBits(1);
    for (int c = 0; c < A; ++c)
        this->addLabel(QString::number(c), QRect(kGridPlace.x() + c * cell, 8, cell, 10), Qt::AlignCenter);
    for (int r = 0; r < B; ++r)
        this->addLabel(QString::number(r), QRect(kGridPlace.x() - 22, kGridPlace.y() + r * cell, 12, cell));

    if constexpr (Inst::kAutomaton) {
        // Eight lamps in a column, 23 pixels apart, one per neighbourhood pattern.
        rule_ = new LedRow(this, 8, Qt::Vertical, QSize(8, 8), kRulePitch);
        rule_->setToolTip(QStringLiteral("On = cell lives, off= dies"));
        rule_->move(gridRight + 4, kGridPlace.y() + 7);
        // A press flips rule bit 7 - lamp: with rule 30, lamp 3 flips bit 4 and gives 30 ^ 16 =
        // 14. Lamps outside 0..7 change nothing.
        QObject::connect(rule_, &LedRow::lampPressed, this, [this](int lamp) {
            if (lamp < 0 || lamp > 7) return;
            edit([lamp](Inst& m) { m.setRule(static_cast<std::uint8_t>(m.Rule ^ 1u << (7 - lamp))); });
        });
        for (int k = 0; k < 8; ++k) {
            // Label k shows k in three binary digits and stands in slot 7 - k, so "111" tops the
            // column beside lamp 0, matching lampsOf.
            const QString digits = QString::number(k, 2).rightJustified(3, QLatin1Char('0'));
            ruleLabels_[k] = this->addLabel(digits, QRect(gridRight + 14, kGridPlace.y() + (7 - k) * kRulePitch + 5, 24, 12),
                                            Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
}

template <class Inst>
frmMatrix<Inst>::~frmMatrix() {
    // The grid outlives this part of the panel: it must report nothing more to it.
    QObject::disconnect(knobs_, nullptr, this, nullptr);
    // The release goes straight to the instance, without the refresh that edit() adds, since the
    // panel is being destroyed.
    if (knobs_->pressOpen()) this->withModule([](Inst& m) { m.releaseKnob(); });
}

template <class Inst>
QToolButton* frmMatrix<Inst>::button(const char* caption, const char* tip, QRect place) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(tip));
    // No focus, so clicking a control leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(PanelStyle::smallFont());
    b->setGeometry(place);
    return b;
}

template <class Inst>
QCheckBox* frmMatrix<Inst>::box(const char* caption, const char* tip, QRect place) {
    auto* b = new QCheckBox(QString::fromLatin1(caption), this);
    b->setToolTip(QString::fromLatin1(tip));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(PanelStyle::smallFont());
    b->setGeometry(place);
    // A light box, so that its tick shows on the dark face.
    QPalette light = b->palette();
    light.setColor(QPalette::Base, PanelStyle::kButtonFace);
    light.setColor(QPalette::WindowText, PanelStyle::kText);
    b->setPalette(light);
    // Any box's click reads all the boxes together in boxClicked.
    QObject::connect(b, &QCheckBox::clicked, this, [this] { boxClicked(); });
    return b;
}

template <class Inst>
void frmMatrix<Inst>::boxClicked() {
    // Only the box fields are filled. Boxes this size lacks are off, and the knob set and type
    // keep their defaults in this value.
    MatrixSettings boxes;
    boxes.lock = lock_->isChecked();
    boxes.kick = kick_ && kick_->isChecked();
    boxes.ran = ran_ && ran_->isChecked();
    boxes.hi = hi_ && hi_->isChecked();
    edit([&](Inst& m) { m.setBoxes(boxes); });
}

template <class Inst>
template <class F>
void frmMatrix<Inst>::edit(F&& f) {
    // A refresh follows every change, so the panel redraws from the instance rather than from the
    // widget that was clicked.
    this->withModule(std::forward<F>(f));
    this->refresh();
}

template <class Inst>
void frmMatrix<Inst>::openFill(bool rowOnly) {
    QString caption;
    // When withModule finds no instance it returns false, and no editor opens. prepareFill runs
    // before the caption is made, so a row fill can name the instance's FillRow.
    if (!this->withModule([&](Inst& m) {
            m.prepareFill(rowOnly);
            caption = this->nameLabel()->text();
            if (rowOnly) caption += QStringLiteral(" Row: ") + QString::number(m.FillRow);
        }))
        return;
    openFillEditor(this->desktop_, this->type_, this->index_, caption);
    // endFill and a refresh follow once the fill editor returns.
    this->withModule([](Inst& m) { m.endFill(); });
    this->refresh();
}

template <class Inst>
void frmMatrix<Inst>::openTables() {
    TableSet pages;
    // The editor works on a copy of the page tables, which goes back to the instance only when the
    // editor returns true.
    if (!this->withModule([&](Inst& m) { pages = m.tablePages(); })) return;
    // Nothing comes back when the patch was cleared while the editor was open.
    if (!openTableEditor(this->desktop_, 0, &pages, Inst::kCells - 1)) return;
    this->withModule([&](Inst& m) { m.takeTablePages(pages); });
    this->refresh();
}

template <class Inst>
std::uint32_t frmMatrix<Inst>::lampsOf(std::uint8_t rule) {
    // For rule 30 (bits 4 to 1 on), lamps 3 to 6 light: 8 + 16 + 32 + 64 = 120, the rule's bits
    // reversed.
    std::uint32_t lamps = 0;
    for (int i = 0; i < 8; ++i)
        if (rule >> (7 - i) & 1u) lamps |= 1u << i;
    return lamps;
}

template <class Inst>
void frmMatrix<Inst>::read(Inst& m) {
    // The cells are copied, so showInstance needs no access to the instance.
    std::copy(m.cells().begin(), m.cells().end(), values_.begin());
    column_ = m.ShownColumn;
    row_ = m.ShownRow;
    output_ = m.Shown;
    set_ = m.KnobSet;
    marked_ = m.Marked;
    boxes_ = m.Boxes;
    ruleShown_ = m.Rule;
    // A marked cell replaces the shown position, so the lamps and the grid mark follow the mark.
    if (marked_) {
        column_ = m.Column;
        row_ = m.Row;
    }
}

template <class Inst>
void frmMatrix<Inst>::showInstance() {
    knobs_->setKnobSet(set_);
    knobs_->setValues(values_);
    knobs_->setMarked(marked_ ? std::optional<QPoint>(QPoint(column_, row_)) : std::nullopt);
    columnLamps_->setLit(column_);
    // The row lamps take a bit mask, one bit per row: row 2 lights 1 << 2 = 4.
    rowLamps_->setBits(1u << row_);
    out_->setValue(output_);
    knobSet_->setText(QString::number(set_ + 1));
    lock_->setChecked(boxes_.lock);
    if (kick_) kick_->setChecked(boxes_.kick);
    if (ran_) ran_->setChecked(boxes_.ran);
    if (hi_) hi_->setChecked(boxes_.hi);
    if constexpr (Inst::kAutomaton) {
        // decodeSettings turns any type above CA/1D into Life, which keeps a type read from a file
        // within these three names.
        static const char* const kTypes[] = {"Life", "HiLife", "CA/1D"};
        caType_->setText(QString::fromLatin1(kTypes[boxes_.type]));
        const bool ca = boxes_.type == kCA1D;
        // The rule lamps and labels show only for CA/1D. The lamps are set even while hidden, so
        // they are already right when the type changes.
        rule_->setVisible(ca);
        for (QLabel* label : ruleLabels_) label->setVisible(ca);
        rule_->setBits(lampsOf(ruleShown_));
    }
}

}  // namespace veltmark
