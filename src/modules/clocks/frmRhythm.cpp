/*
 * Builds the Rhythm's panel from pixel places: seven LedRows of step lamps, a column of enable
 * lamps, a column of output lamps, the output value, a label for the column under the mouse, the
 * hide box and Copy, Paste and Undo. Each user action goes through edit(), which changes the
 * instance and then refreshes, so the face follows at once. read() copies the rows, current steps,
 * enable mask, output, hide flag and mode. showInstance() writes them to the lamps and marks each
 * enabled row's current step unless positions are hidden or the Rhythm is held.
 */
#include "modules/clocks/frmRhythm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "gui/PanelStyle.h"
#include "gui/widgets/LedRow.h"
#include "gui/widgets/ValueBox.h"
#include "gui/InputColumnPanel.h"

namespace veltmark {
namespace {

// The face (its size in twips, the rest in pixels): the name row, then the inputs and buttons, then the
// lamps: the enable column, the seven rows of steps and the output column, each lamp in line with its row.
constexpr int kWidthTwips = 4320;
constexpr int kHeightTwips = 1545;
constexpr QSize kLamp(7, 7);
constexpr int kStepPitch = 8;
constexpr int kRowPitch = 9;
constexpr int kLampsTop = 38;
constexpr int kEnableLeft = 4;
constexpr int kStepsLeft = 16;
// The output column starts 4 pixels past the last step lamp, at 16 + kRhythmSteps × 8 + 4.
constexpr int kOutLeft = kStepsLeft + kRhythmSteps * kStepPitch + 4;
constexpr QRect kColumnPlace(226, 2, 30, 13);
constexpr QRect kOutPlace(262, 1, 22, 15);
constexpr QRect kHidePlace(3, 18, 50, 16);
// These places are indexed by each input's index in RhythmInstance::kInputs.
constexpr QRect kInputPlaces[] = {QRect(55, 17, 58, 18), QRect(115, 17, 58, 18)};  // Duration, Gates

const QColor kEnableOn(0, 230, 0);
const QColor kEnableOff(0, 90, 0);

// Copy, Paste and Undo, in the order of frmRhythm's buttons.
struct RowsButton {
    const char* caption;
    QRect place;
    // This is a member pointer, called on the instance inside edit() when the button is clicked.
    void (RhythmInstance::*act)();
};
constexpr RowsButton kRowsButtons[] = {
    {"Copy", QRect(177, 18, 35, 16), &RhythmInstance::copyRows},
    {"Paste", QRect(214, 18, 35, 16), &RhythmInstance::pasteRows},
    {"Undo", QRect(251, 18, 35, 16), &RhythmInstance::undoRows},
};

const char* const kHideTip = "checked = Don't display stage positions (saves cpu cycles)";

}  // namespace

frmRhythm::frmRhythm(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
    setPanelSize(kWidthTwips, kHeightTwips);
    for (const InputDecl& in : RhythmInstance::kInputs)
        addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), kInputPlaces[in.index]);

    for (int r = 0; r < kRhythmRows; ++r) {
        auto* lamps = new LedRow(this, kRhythmSteps, Qt::Horizontal, kLamp, kStepPitch);
        // Row r's top is 38 + r × 9, so row 2 starts at 56.
        lamps->move(kStepsLeft, kLampsTop + r * kRowPitch);
        lamps->setToolTip(QStringLiteral("Click to set/clear gates"));
        connect(lamps, &LedRow::lampPressed, this, [this, r](int step) {
            // The column is shown before the edit, so a click updates it even while hover display
            // is off.
            showColumn(step);
            edit([&](RhythmInstance& rhythm) { rhythm.toggleStep(r, step); });
        });
        connect(lamps, &LedRow::lampDoubleClicked, this,
                [this, r](int step) { edit([&](RhythmInstance& rhythm) { rhythm.doubleClickStep(r, step); }); });
        connect(lamps, &LedRow::lampHovered, this, [this](int step) {
            // Hovering shows the column only while positions are shown.
            if (!hide_->isChecked()) showColumn(step);
        });
        rows_[r] = lamps;
    }

    // Bit r of the enable mask lights lamp r, in the green colours.
    enable_ = new LedRow(this, kRhythmRows, Qt::Vertical, kLamp, kRowPitch, kEnableOn, kEnableOff);
    enable_->move(kEnableLeft, kLampsTop);
    enable_->setToolTip(QStringLiteral("Click to enable/inhibit the 7 gate rows"));
    connect(enable_, &LedRow::lampPressed, this,
            [this](int r) { edit([&](RhythmInstance& rhythm) { rhythm.toggleRowEnabled(r); }); });

    outLamps_ = new LedRow(this, kRhythmRows, Qt::Vertical, kLamp, kRowPitch);
    outLamps_->move(kOutLeft, kLampsTop);
    outLamps_->setToolTip(QStringLiteral("output gates"));
    // The output lamps only show values, so clicks pass through them.
    outLamps_->setAttribute(Qt::WA_TransparentForMouseEvents);

    outBox_ = new ValueBox(this, ValueBox::Mode::Display);
    outBox_->setGeometry(kOutPlace);
    column_ = addLabel(QStringLiteral("0"), kColumnPlace);

    hide_ = new QCheckBox(QStringLiteral("Note"), this);
    hide_->setGeometry(kHidePlace);
    hide_->setToolTip(QString::fromLatin1(kHideTip));
    hide_->setFocusPolicy(Qt::NoFocus);
    // The check field uses the button face with a black mark.
    QPalette box = hide_->palette();
    box.setColor(QPalette::Base, PanelStyle::kButtonFace);
    box.setColor(QPalette::Text, Qt::black);
    hide_->setPalette(box);
    connect(hide_, &QAbstractButton::clicked, this,
            [this](bool hide) { edit([&](RhythmInstance& rhythm) { rhythm.setHidePositions(hide); }); });

    // k runs over rowsButtons_ and indexes kRowsButtons, so both must hold the same count.
    for (std::size_t k = 0; k < rowsButtons_.size(); ++k) {
        const RowsButton& b = kRowsButtons[k];
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setGeometry(b.place);
        // The buttons never keep the focus, so the keyboard stays with the desktop.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this,
                [this, act = b.act] { edit([act](RhythmInstance& rhythm) { (rhythm.*act)(); }); });
        rowsButtons_[k] = button;
    }
}

void frmRhythm::showColumn(int column) { column_->setText(QString::number(column)); }

void frmRhythm::read(RhythmInstance& rhythm) {
    shownRows_ = rhythm.Rows;
    steps_ = rhythm.CurStep;
    enabled_ = rhythm.EnableMask;
    out_ = rhythm.Out;
    hidden_ = rhythm.HidePositions;
    mode_ = rhythm.Mode;
}

void frmRhythm::showInstance() {
    // Only enabled rows move; a held Rhythm stands at its start, which it marks once it plays again.
    const bool marks = !hidden_ && mode_ != DurationMode::Hold;
    for (int r = 0; r < kRhythmRows; ++r) {
        LedRow& lamps = *rows_[r];
        // Bit k of a row's Pattern lights step lamp k.
        lamps.setBits(static_cast<std::uint32_t>(shownRows_.Pattern[r]));
        lamps.setLength(shownRows_.Length[r]);
        // (enabled_ >> r) & 1 tests row r, so enabled_ = 0b101 marks rows 0 and 2 only. Every
        // other row gets -1.
        lamps.setMarked(marks && ((enabled_ >> r) & 1u) != 0 ? steps_[r] : -1);
    }
    enable_->setBits(enabled_);
    outLamps_->setBits(out_);
    outBox_->setValue(out_);
    hide_->setChecked(hidden_);
    // The hide box's caption is marked the way duration captions are.
    showCaptionMark(*hide_, durationMark(mode_), QStringLiteral("Note"));
}

}  // namespace veltmark
