/*
 * Builds the ULM panel: a strip of controls at the top (slot chooser, two inputs, the Lock box and
 * the output) over a lamp grid, with column numbers above the grid and row numbers to its left.
 * read copies the grid size and one bit mask per row into shown_. showInstance re-lays the grid
 * only when the size changes, then sets each lamp from its row's mask. A mouse press is offered to
 * the instance first. If the instance takes it, onGrid_ routes moves made with a button held to
 * drag and keeps the release away from PanelOf; otherwise the base class gets the events.
 */
#include "userfunc/modules/frmUCalc6.h"

#include <QMouseEvent>

#include "userfunc/modules/frmLampPanel.h"

namespace veltmark::userfunc {

frmUCalc6::frmUCalc6(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
    grid_ = new LampGrid(this);
    grid_->lower();  // under the other controls, so their repaints leave the lamps alone
    cbFn_ = makeSlotChooser(this, QRect(52, 2, 38, 19), [this](int slot) {
        withModule([&](ULMInstance& inst) { inst.chooseSlot(slot); });
        refresh();
    });
    for (const InputDecl& in : ULMInstance::kInputs)
        inputs_[in.index] = addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip),
                                     QRect(92 + 62 * in.index, 3, 60, 18));
    chkA_ = new QCheckBox(QStringLiteral("Lock"), this);
    chkA_->setGeometry(216, 4, 24, 16);
    chkA_->setFont(PanelStyle::smallFont());
    chkA_->setAutoFillBackground(true);
    chkA_->setPalette(PanelStyle::palette(QColor(192, 255, 255), Qt::black));
    chkA_->setToolTip(QStringLiteral("Click on to prevent LEDs from being changed with mouse."));
    chkA_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(chkA_, &QCheckBox::toggled, this, [this](bool on) {
        // The box writes Lock straight into the instance. showInstance sets the box under a
        // QSignalBlocker so that this handler does not fire on that echo.
        withModule([&](ULMInstance& inst) { inst.Lock = on; });
    });
    bxOut1_ = makeOutputBox(this, QRect(242, 3, 22, 15));
    // laidCols_ starts at -1, so this call always runs. It gives the bare 4020 x 360 strip with no
    // lamps and the Lock box hidden.
    layOut(0, 0);
}

QSize frmUCalc6::sizeFor(int cols, int rows) {
    // With no grid, the panel is just the strip of controls.
    if (cols <= 0 || rows <= 0) return {4020, 360};
    // For a 32 x 32 grid the size is 31*180+405 = 5985 by 31*150+630 = 5280. An 8 x 2 grid needs
    // only 1665 wide, so it gets the 4020 minimum, and it is 150+630 = 780 high.
    return {std::max((cols - 1) * 180 + 405, 4020), std::max((rows - 1) * 150 + 630, 360)};
}

void frmUCalc6::layOut(int cols, int rows) {
    if (cols == laidCols_ && rows == laidRows_) return;
    laidCols_ = cols;
    laidRows_ = rows;
    const QSize size = sizeFor(cols, rows);
    setPanelSize(size.width(), size.height());
    std::vector<LampGrid::Lamp> lamps;
    std::vector<LampGrid::Number> numbers;
    if (cols > 0 && rows > 0) {
        lamps.reserve(static_cast<std::size_t>(cols * rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) lamps.push_back({QRect(12 * c + 13, 10 * r + 31, 11, 9), false});
        // Column numbers sit in a row at y 22 above the first lamp row. Row numbers are
        // right-aligned in the 10-pixel margin at x 1, level with their row.
        for (int c = 0; c < cols; ++c) numbers.push_back({QRect(12 * c + 13, 22, 10, 9), c});
        for (int r = 0; r < rows; ++r)
            numbers.push_back({QRect(1, 10 * r + 31, 10, 9), r, Qt::AlignRight | Qt::AlignVCenter});
    }
    // The grid covers the whole panel, converted from twips to pixels.
    grid_->setGeometry(0, 0, size.width() / kTwipsPerPixel, size.height() / kTwipsPerPixel);
    grid_->setLamps(std::move(lamps), std::move(numbers));
    // The Lock box shows only when a grid exists.
    chkA_->setVisible(grid_->lampCount() > 0);
}

void frmUCalc6::read(ULMInstance& inst) {
    slot_ = inst.StoredSlot;
    out_ = inst.LastOut;
    // Without a grid both sizes are 0, which collapses the layout to the bare strip.
    cols_ = inst.hasGrid() ? inst.cols() : 0;
    rows_ = inst.hasGrid() ? inst.rows() : 0;
    shown_ = inst.Shown;
    lock_ = inst.Lock;
    tips_ = inst.Tips;
    slotTip_ = engine_.state<UserFunctions>().SlotDesc[inst.CurrentSlot];
}

void frmUCalc6::showInstance() {
    PanelOf::showInstance();
    showSlotAndOutput(*this, cbFn_, bxOut1_, slot_, out_, slotTip_);
    layOut(cols_, rows_);
    // Only the lamps that changed repaint: a full 32 x 32 redraw happens on a new layout alone.
    for (int r = 0; r < rows_; ++r) {
        const std::uint32_t bits = shown_[static_cast<std::size_t>(r)];
        // Bit c of row r's mask lights column c. For example, a mask of 0b101 with three columns
        // lights columns 0 and 2.
        for (int c = 0; c < cols_; ++c) grid_->setLit(r * cols_ + c, ((bits >> c) & 1u) != 0);
    }
    if (chkA_->isChecked() != lock_) {
        // The blocker keeps toggled from firing, so the displayed value is not written back into
        // the instance.
        const QSignalBlocker quiet(chkA_);
        chkA_->setChecked(lock_);
    }
    for (int k = 0; k < 2; ++k) {
        const QString tip = tips_[k].empty() ? QString::fromLatin1(ULMInstance::kInputs[k].tip)
                                             : QString::fromStdString(tips_[k]);
        if (inputs_[k]->toolTip() != tip) inputs_[k]->setToolTip(tip);
    }
}

void frmUCalc6::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    bool handled = false;
    // The instance decides from the position in pixels whether the press hit the grid. The flag
    // passed is true only for the left button.
    withModule([&](ULMInstance& inst) { handled = inst.press(event->button() == Qt::LeftButton, at.x(), at.y()); });
    onGrid_ = handled;
    if (handled) {
        refresh();
        event->accept();
        return;
    }
    PanelOf::mousePressEvent(event);
}

void frmUCalc6::mouseMoveEvent(QMouseEvent* event) {
    // Moves after a press off the grid, or with no button held, go to the base class, which drags
    // the panel.
    if (!onGrid_ || event->buttons() == Qt::NoButton) {
        PanelOf::mouseMoveEvent(event);
        return;
    }
    const QPointF at = event->position();
    // Right-button drags are flagged to the instance separately from left-button drags.
    withModule([&](ULMInstance& inst) { inst.drag((event->buttons() & Qt::RightButton) != 0, at.x(), at.y()); });
    refresh();
}

void frmUCalc6::mouseReleaseEvent(QMouseEvent* event) {
    // The flag is cleared on every release. The base class sees only the releases whose press it
    // handled.
    const bool wasOnGrid = onGrid_;
    onGrid_ = false;
    if (!wasOnGrid) PanelOf::mouseReleaseEvent(event);
}

}  // namespace veltmark::userfunc
